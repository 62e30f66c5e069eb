// Renderer's textures and render targets: reading, making, adding.
#include <cmath>
#include <cstdlib>

#include "assets/Image.h"
#include "renderer/RenderTarget.h"
#include "renderer/Renderer.h"

namespace {

// Builds texture records from files, images, computed texels and render targets. The usual path
// fills a record, has the backend create and upload it, and stores it in the table only on
// success; on failure the image is deleted here, so a caller must not touch it after a failed add.
// Render targets skip the upload and take their name from the target object. removeTexture undoes
// all this and frees the slot.
Texture emptyTexture(int kind, unsigned flags)
{
    Texture texture = {};
    texture.kind = kind;
    // The largest size wins: 16 and 64 together give 64, and no size flag gives 0.
    texture.bitsPerTexel = (flags & TEX_BITS_128) ? 128
                         : (flags & TEX_BITS_64)  ? 64
                         : (flags & TEX_BITS_32)  ? 32
                         : (flags & TEX_BITS_16)  ? 16
                                                  : 0;
    texture.clampS = (flags & TEX_CLAMP_S) != 0;
    texture.clampT = (flags & TEX_CLAMP_T) != 0;
    texture.clampR = (flags & TEX_CLAMP_R) != 0;
    texture.nearest = (flags & TEX_NEAREST) != 0;
    return texture;
}

}  // namespace

Image* readTextureImage(const char* fileName, unsigned flags, bool rgbOrder)
{
    Image* image = new Image();
    // A normal map's levels must come from the finished normals, so addTexture creates them after
    // the conversion.
    int mipMode = (flags & TEX_NORMALMAP) ? MIPMAPS_RESERVE : MIPMAPS_CREATE;
    if (!image->load(fileName, rgbOrder, mipMode)) {
        delete image;
        return nullptr;
    }
    return image;
}

int Renderer::addTexture(const char* fileName, unsigned flags)
{
    Image* image = readTextureImage(fileName, flags, rgbOrder);
    return image ? addTexture(image, flags) : -1;
}

int Renderer::addTexture(Image* image, unsigned flags)
{
    Texture texture = emptyTexture(TEXKIND_2D, flags);
    texture.images[0] = image;
    if (flags & TEX_NORMALMAP) {
        // The normals are derived from single-channel heights, so other formats are reduced to one
        // channel first.
        if (image->format != FORMAT_I8) image->toGrayscale(rgbOrder, false);
        image->toNormalMap(rgbOrder);
        image->createMipMaps();
    }
    // Runs after the normal map's levels exist, since it works on the levels.
    if (flags & TEX_MIPLEVEL_ALPHA) image->levelToAlpha();

    createTexture(texture);
    if (uploadTexture(texture)) return insertTexture(texture);
    deleteTexture(texture);
    delete image;
    return -1;
}

int Renderer::addFalloffTexture(int size, unsigned flags)
{
    // A size of 1 would make r zero and the division below invalid.
    if (size < 2) return -1;
    unsigned char* texels = static_cast<unsigned char*>(std::malloc(size_t(size) * size_t(size)));
    if (!texels) return -1;
    // r is both the centre coordinate and the radius. For size 4 it is 1.5: texel (1,1) lies 0.707
    // away, giving 0.529 and a stored 134.
    const float r = float(size - 1) / 2.0f;
    const float k = 1.0f / r;
    for (int j = 0; j < size; j++) {
        for (int i = 0; i < size; i++) {
            double d = std::sqrt(double(r - i) * double(r - i) + double(r - j) * double(r - j));
            double value = 1.0 - d * k;
            // Corners lie beyond the radius, where the value is negative, and are held at 0.
            texels[j * size + i] = (unsigned char)(255.0 * (value > 0 ? value : 0));
        }
    }
    Image* image = new Image();
    image->setPixels(texels, size, size, FORMAT_I8, true, false);
    if (!(flags & TEX_NOMIPMAPS)) image->createMipMaps();
    return addTexture(image, flags);
}

int Renderer::addTexture3D(const char* fileName, unsigned flags)
{
    Image3D* image = new Image3D();
    if (!image->loadDDS(fileName)) {
        delete image;
        return -1;
    }
    return addTexture3D(image, flags);
}

int Renderer::addTexture3D(Image3D* image, unsigned flags)
{
    // Levels are built here for loaded and supplied volumes alike; the plain 2D path expects its
    // image to bring them.
    if (!(flags & TEX_NOMIPMAPS)) image->createMipMaps();
    Texture texture = emptyTexture(TEXKIND_3D, flags);
    texture.images[0] = image;
    createTexture(texture);
    if (uploadTexture(texture)) return insertTexture(texture);
    deleteTexture(texture);
    delete image;
    return -1;
}

int Renderer::addRenderTarget(int width, int height, bool mipmaps, bool cube, int format)
{
    Texture texture = emptyTexture(cube ? TEXKIND_CUBE : TEXKIND_2D, 0);
    texture.isRenderTarget = true;
    createTexture(texture);
    // createTexture has to put the target object into images[0], as the record starts with null
    // pointers.
    RenderTarget* target = texture.renderTarget();
    if (!target || !target->create(width, height, mipmaps, cube, format)) {
        delete target;
        return -1;
    }
    // The name exists only after create succeeds, and without it the table would treat the slot as
    // free.
    texture.name = target->getTextureName();
    return insertTexture(texture);
}

void Renderer::removeTexture(int index)
{
    Texture& texture = textures[index];
    if (texture.name == 0) return;
    deleteTexture(texture);
    // A render target's pointer is not an Image, so deleting it through image() would run the
    // wrong destructor.
    if (!texture.isRenderTarget) {
        if (texture.kind == TEXKIND_3D) {
            delete texture.volume();
        } else {
            int faces = texture.kind == TEXKIND_CUBE ? 6 : 1;
            for (int face = 0; face < faces; face++) delete texture.image(face);
        }
    }
    for (void*& image : texture.images) image = nullptr;
    // This is a reference into the table, so a zero name frees the slot for the next insertion and
    // makes a second removal do nothing.
    texture.name = 0;
}
