// A message box drawn with Xlib, for when SDL cannot show one.
#include "platform/linux/X11MessageBox.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/WrapText.h"
#include "platform/linux/SessionEnd.h"
#include "platform/linux/X11ErrorTrap.h"

namespace {

// Draws a message box with plain Xlib calls and runs it until it is closed. The entry point opens
// a connection, sets an error trap, loads a font and wraps the text by that font's measured
// widths. The event loop then computes one layout, which places the window, guides every repaint
// and decides whether a click hit the button. Font, window and colours belong to that connection,
// so it has to be closed last.
const int PAD = 12;
const int ICON = 32;
const int GAP = 12;
const int MIN_BUTTON_WIDTH = 75;
const int MIN_WIDTH = 200;
const char* const BUTTON_LABEL = "OK";
// A proportional face first, then any medium face of about the same size.
const char* const FONTS = "-*-helvetica-medium-r-normal--13-*-*-*-p-*-*-*,-*-*-medium-r-normal--*-120-*-*-*-*-*-*";

// A font set for UTF-8 text, or the server's "fixed" font when there is none.
class BoxFont {
public:
    explicit BoxFont(Display* display) : display(display)
    {
        char** missing = nullptr;
        int missingCount = 0;
        char* fallback = nullptr;
        // Character sets without a font do not make this fail: only the list of their names has to
        // be freed, while the fallback string stays Xlib's own.
        set = XCreateFontSet(display, FONTS, &missing, &missingCount, &fallback);
        if (missing) XFreeStringList(missing);
        if (set) {
            XFontSetExtents* extents = XExtentsOfFontSet(set);
            // The extent's y counts from the baseline and is negative above it: y = -11 with
            // height 14 gives ascent 11 and descent 3.
            ascent = -extents->max_logical_extent.y;
            descent = extents->max_logical_extent.height - ascent;
            return;
        }
        // If this fails too, both pointers stay null and usable() says false; width() and draw()
        // must not be called then.
        core = XLoadQueryFont(display, "fixed");
        if (core) {
            ascent = core->ascent;
            descent = core->descent;
        }
    }
    ~BoxFont()
    {
        if (set) XFreeFontSet(display, set);
        if (core) XFreeFont(display, core);
    }
    BoxFont(const BoxFont&) = delete;
    BoxFont& operator=(const BoxFont&) = delete;

    bool usable() const { return set || core; }
    int height() const { return ascent + descent; }
    int above() const { return ascent; }
    int width(const std::string& text) const
    {
        if (set) {
            XRectangle ink, logical;
            Xutf8TextExtents(set, text.data(), int(text.size()), &ink, &logical);
            // The logical width includes blanks and the space around the characters, so centring
            // and wrapping do not depend on the inked pixels.
            return logical.width;
        }
        return XTextWidth(core, text.data(), int(text.size()));
    }
    // Draws with the baseline at y.
    void draw(Drawable target, GC gc, int x, int y, const std::string& text) const
    {
        if (set)
            Xutf8DrawString(display, target, set, gc, x, y, text.data(), int(text.size()));
        else
            XDrawString(display, target, gc, x, y, text.data(), int(text.size()));
    }
    void select(GC gc) const
    {
        // A font set is passed with each drawing call, but the core font is taken from the GC, so
        // it has to be put there before the first draw().
        if (core) XSetFont(display, gc, core->fid);
    }

private:
    Display* display;
    XFontSet set = nullptr;
    XFontStruct* core = nullptr;
    int ascent = 0;
    int descent = 0;
};

unsigned long colour(Display* display, unsigned short red, unsigned short green, unsigned short blue)
{
    XColor wanted = {};
    // X colour channels have 16 bits: 255 * 257 = 65535 and 0 stays 0, so the 8-bit range maps
    // onto the whole of it.
    wanted.red = red * 257;
    wanted.green = green * 257;
    wanted.blue = blue * 257;
    wanted.flags = DoRed | DoGreen | DoBlue;
    int screen = DefaultScreen(display);
    // When the colormap has no room, the sum against 384 picks black or white: the band's 720
    // turns white, while the icon colours' 340 and 290 turn black, which keeps the white mark on
    // them visible.
    if (!XAllocColor(display, DefaultColormap(display, screen), &wanted))
        return red + green + blue > 3 * 128 ? WhitePixel(display, screen) : BlackPixel(display, screen);
    return wanted.pixel;
}

// Where everything of the box goes, from its font and text.
struct Layout {
    // All in pixels from the window's top left corner; the page lies above bandY, the strip with
    // the button below it.
    int width = 0, height = 0;
    int iconX = 0, iconY = 0;
    int textX = 0, textY = 0, lineHeight = 0;
    int bandY = 0;
    int buttonX = 0, buttonY = 0, buttonWidth = 0, buttonHeight = 0;

    Layout(const BoxFont& font, const std::vector<std::string>& lines)
    {
        lineHeight = font.height() + 2;
        int textWidth = 0;
        for (const std::string& line : lines) textWidth = std::max(textWidth, font.width(line));
        int textHeight = lineHeight * int(lines.size());
        // The taller of icon and text sets the height and the other is centred against it: one
        // line of 18 pixels beside the 32-pixel icon gets textY = 12 + (32 - 18) / 2 = 19.
        int content = std::max(ICON, textHeight);
        iconX = PAD;
        iconY = PAD + (content - ICON) / 2;
        textX = PAD + ICON + GAP;
        textY = PAD + (content - textHeight) / 2;
        buttonWidth = std::max(MIN_BUTTON_WIDTH, font.width(BUTTON_LABEL) + 2 * PAD);
        buttonHeight = font.height() + 12;
        bandY = PAD + content + PAD;
        // Text 100 wide gives max(56 + 100 + 12, 75 + 24, 200) = 200 with a button of 75, which
        // then starts at 200 - 12 - 75 = 113.
        width = std::max({textX + textWidth + PAD, buttonWidth + 2 * PAD, MIN_WIDTH});
        height = bandY + PAD + buttonHeight + PAD;
        buttonX = width - PAD - buttonWidth;
        buttonY = bandY + PAD;
    }
    bool onButton(int x, int y) const
    {
        // The right and bottom limits are outside, matching the filled rectangle: a button at 113
        // with width 75 covers 113 to 187.
        return x >= buttonX && x < buttonX + buttonWidth && y >= buttonY && y < buttonY + buttonHeight;
    }
};

// Pixel values from the default colormap. They are not freed one by one: the server takes them
// back when the connection closes.
struct Palette {
    unsigned long page, band, text, button, buttonPressed, buttonEdge, info, error, mark;
    explicit Palette(Display* display)
        : page(colour(display, 255, 255, 255)),
          band(colour(display, 240, 240, 240)),
          text(colour(display, 0, 0, 0)),
          button(colour(display, 225, 225, 225)),
          buttonPressed(colour(display, 204, 228, 247)),
          buttonEdge(colour(display, 0, 120, 215)),
          info(colour(display, 30, 110, 200)),
          error(colour(display, 210, 40, 40)),
          mark(colour(display, 255, 255, 255))
    {
    }
};

void drawIcon(Display* display, Window window, GC gc, const Palette& palette, MessageIcon icon, int x, int y)
{
    XSetForeground(display, gc, icon == MESSAGE_ERROR ? palette.error : palette.info);
    // Arc angles count in 64ths of a degree, so 360 * 64 is the full circle.
    XFillArc(display, window, gc, x, y, ICON, ICON, 0, 360 * 64);
    XSetForeground(display, gc, palette.mark);
    if (icon == MESSAGE_ERROR) {
        XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
        XDrawLine(display, window, gc, x + 10, y + 10, x + 22, y + 22);
        XDrawLine(display, window, gc, x + 22, y + 10, x + 10, y + 22);
        // The same GC draws the button's edge afterwards, which relies on lines one pixel wide.
        XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    } else {
        // The dot and stem of an "i", centred in the icon: 13 + 6 + 13 = 32.
        XFillArc(display, window, gc, x + 13, y + 6, 6, 6, 0, 360 * 64);
        XFillRectangle(display, window, gc, x + 13, y + 14, 6, 13);
    }
}

// Paints the whole box each time, backgrounds before what lies on them, so one routine serves both
// exposure and a change of the pressed state.
void drawBox(Display* display, Window window, GC gc, const BoxFont& font, const Palette& palette,
             const Layout& layout, const std::vector<std::string>& lines, MessageIcon icon, bool pressed)
{
    XSetForeground(display, gc, palette.page);
    XFillRectangle(display, window, gc, 0, 0, layout.width, layout.bandY);
    XSetForeground(display, gc, palette.band);
    XFillRectangle(display, window, gc, 0, layout.bandY, layout.width, layout.height - layout.bandY);
    drawIcon(display, window, gc, palette, icon, layout.iconX, layout.iconY);

    XSetForeground(display, gc, palette.text);
    // One of the two extra pixels of lineHeight goes above the text: textY 19 and ascent 11 put
    // the first baseline at 31.
    int baseline = layout.textY + 1 + font.above();
    for (const std::string& line : lines) {
        font.draw(window, gc, layout.textX, baseline, line);
        baseline += layout.lineHeight;
    }

    XSetForeground(display, gc, pressed ? palette.buttonPressed : palette.button);
    XFillRectangle(display, window, gc, layout.buttonX, layout.buttonY, layout.buttonWidth, layout.buttonHeight);
    XSetForeground(display, gc, palette.buttonEdge);
    // XDrawRectangle covers one pixel more than the size it is given. For a button 75 wide, the
    // outer outline runs from 0 to 74 and the inner one from 1 to 73: an edge two pixels thick
    // that stays inside the fill.
    XDrawRectangle(display, window, gc, layout.buttonX, layout.buttonY, layout.buttonWidth - 1,
                   layout.buttonHeight - 1);
    XDrawRectangle(display, window, gc, layout.buttonX + 1, layout.buttonY + 1, layout.buttonWidth - 3,
                   layout.buttonHeight - 3);
    XSetForeground(display, gc, palette.text);
    int labelX = layout.buttonX + (layout.buttonWidth - font.width(BUTTON_LABEL)) / 2;
    font.draw(window, gc, labelX, layout.buttonY + (layout.buttonHeight - font.height()) / 2 + font.above(),
              BUTTON_LABEL);
}

// Where the box goes: centred over the owner when it has one on screen, else on the screen.
void placeBox(Display* display, Window owner, const Layout& layout, int& x, int& y)
{
    int screen = DefaultScreen(display);
    int areaX = 0, areaY = 0, areaWidth = DisplayWidth(display, screen), areaHeight = DisplayHeight(display, screen);
    XWindowAttributes attributes;
    Window child = 0;
    // An owner that is hidden or cannot be queried leaves the area at the full screen. Asking
    // about a window that no longer exists raises an X error, which the caller's trap absorbs.
    if (owner && XGetWindowAttributes(display, owner, &attributes) && attributes.map_state == IsViewable &&
        XTranslateCoordinates(display, owner, RootWindow(display, screen), 0, 0, &areaX, &areaY, &child)) {
        areaWidth = attributes.width;
        areaHeight = attributes.height;
    }
    // A box wider than its owner could start off screen: an owner at 10 and 100 wide with a box of
    // 200 gives 10 - 50 = -40, which becomes 0.
    x = std::max(0, areaX + (areaWidth - layout.width) / 2);
    y = std::max(0, areaY + (areaHeight - layout.height) / 2);
}

void describeWindow(Display* display, Window window, Window owner, const char* caption, const Layout& layout,
                    int x, int y)
{
    XSizeHints size = {};
    size.flags = PPosition | PMinSize | PMaxSize;
    size.x = x;
    size.y = y;
    // Equal minimum and maximum tell the window manager that the box cannot be resized; the layout
    // is computed once and would not follow a new size.
    size.min_width = size.max_width = layout.width;
    size.min_height = size.max_height = layout.height;
    XWMHints hints = {};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    // XClassHint wants pointers to writable characters, hence arrays instead of literals.
    char name[] = "zorva-chess";
    char className[] = "Zorva-chess";
    XClassHint classHint = {name, className};
    Xutf8SetWMProperties(display, window, caption, caption, nullptr, 0, &size, &hints, &classHint);

    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Having joined this protocol, the box gets a ClientMessage when the user closes it; otherwise
    // the window manager would typically cut the connection.
    XSetWMProtocols(display, window, &deleteWindow, 1);
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits; an Atom is an
    // unsigned long, so its address can be passed as it is.
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    if (owner) {
        XSetTransientForHint(display, window, owner);
        // The window manager reads this property when the window is mapped, so it has to be
        // written before that.
        Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
        XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&modal),
                        1);
    }
}

// Waits up to a tenth of a second for the next event; false when none came.
bool nextEvent(Display* display, XEvent& event)
{
    // Events may already be in Xlib's queue, where poll() cannot see them, so the queue is asked
    // first. XPending also sends the buffered requests; without that, poll() could wait for
    // answers to drawing or mapping not yet sent. The second call reads what has arrived, so
    // XNextEvent does not block.
    if (!XPending(display)) {
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
        if (!XPending(display)) return false;
    }
    XNextEvent(display, &event);
    return true;
}

void runBox(Display* display, Window owner, const char* caption, const std::vector<std::string>& lines,
            MessageIcon icon, const BoxFont& font)
{
    Layout layout(font, lines);
    Palette palette(display);
    int x = 0, y = 0;
    placeBox(display, owner, layout, x, y);
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, unsigned(layout.width),
                                        unsigned(layout.height), 0, palette.band, palette.band);
    describeWindow(display, window, owner, caption, layout, x, y);
    // Chosen before the window is mapped, or the first MapNotify and Expose could be missed and
    // the box would stay without focus or content.
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    font.select(gc);
    XMapRaised(display, window);

    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    bool pressed = false;
    bool done = false;
    while (!done && !askedToEnd()) {
        XEvent event;
        // A wait without events comes back here, so a request to end the program is noticed even
        // when nobody touches the box.
        if (!nextEvent(display, event)) continue;
        switch (event.type) {
        case MapNotify:
            // Focusing a window that is not viewable is an X error, so this waits for the mapping.
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            break;
        case Expose:
            // Expose events come in runs, with count telling how many follow; painting at the last
            // one is enough because drawBox() covers the whole window.
            if (event.xexpose.count == 0) drawBox(display, window, gc, font, palette, layout, lines, icon, pressed);
            break;
        case KeyPress: {
            // Index 0 gives the symbol without modifiers, so the keys work with Shift held too.
            KeySym key = XLookupKeysym(&event.xkey, 0);
            done = key == XK_Return || key == XK_KP_Enter || key == XK_space || key == XK_Escape;
            break;
        }
        case ButtonPress:
            if (event.xbutton.button == Button1 && layout.onButton(event.xbutton.x, event.xbutton.y)) {
                pressed = true;
                drawBox(display, window, gc, font, palette, layout, lines, icon, pressed);
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && pressed) {
                // Only a release over the button closes the box; dragging off it first cancels the
                // click. The server keeps sending pointer events to the pressed window until the
                // release, so it arrives here even from outside.
                done = layout.onButton(event.xbutton.x, event.xbutton.y);
                pressed = false;
                drawBox(display, window, gc, font, palette, layout, lines, icon, pressed);
            }
            break;
        case ClientMessage:
            // Several protocols share this message type; the first data item names the one meant.
            done = event.xclient.message_type == protocols && Atom(event.xclient.data.l[0]) == deleteWindow;
            break;
        default:
            break;
        }
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XSync(display, False);
}

}  // namespace

bool showX11MessageBox(const char* caption, const char* text, MessageIcon icon, unsigned long owner)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    bool shown = false;
    {
        // A box has nothing to do with an X error (a focus set as the window
        // manager unmaps it): it is ignored rather than ending the program.
        X11ErrorTrap trap(display);
        BoxFont font(display);
        shown = font.usable();
        if (shown) {
            // Lines wrap at three fifths of the screen, as a desktop's boxes do.
            const int screenWidth = DisplayWidth(display, DefaultScreen(display));
            // The room for icon and margins is taken off: a screen 1920 wide gives 1152 - 68 =
            // 1084 for the text, and one 300 wide falls back to 200.
            const int width = std::max(MIN_WIDTH, screenWidth * 3 / 5 - (PAD + ICON + GAP + PAD));
            std::vector<std::string> lines;
            wrapText(text, [&](const std::string& line) { return font.width(line) <= width; }, lines);
            runBox(display, Window(owner), caption, lines, icon, font);
        }
    }
    // The inner block has ended by now: the font was freed first and the trap then synchronised,
    // both of which need the open connection.
    XCloseDisplay(display);
    return shown;
}
