/*
 * Compresses a 4 by 4 block of colours into two 565 endpoints and sixteen 2-bit indices.
 * encodeDxt1Block takes starting endpoints from the texels' main axis, improves them by least
 * squares, then tries single steps in each quantised channel. Each attempt goes through consider,
 * which scores the endpoints as a decoder would see them and replaces the best candidate only when
 * the error drops. Only at the end are the endpoints put in the order that the format's
 * four-colour mode requires.
 */
#include "tools/datagen/Dxt1.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

struct Colour {
    float c[3];
};

// Quantised endpoint: 5, 6, 5 bits.
struct Endpoint {
    int q[3];
};

const int kMax[3] = {31, 63, 31};

// Rounds to the nearest level: red 200 gives 24.3, so 24. The clamp matters because refit can
// return colours outside 0..255.
Endpoint quantise(const float c[3])
{
    Endpoint e;
    for (int k = 0; k < 3; k++) {
        int v = int(std::lround(c[k] / 255.f * float(kMax[k])));
        e.q[k] = v < 0 ? 0 : (v > kMax[k] ? kMax[k] : v);
    }
    return e;
}

// The endpoint as the hardware expands it, bits replicated.
Colour expand(const Endpoint& e)
{
    // Copying the top bits into the low ones makes the range reach both ends: 31 becomes 248 | 7 =
    // 255, and 24 becomes 192 | 6 = 198.
    Colour c;
    c.c[0] = float(e.q[0] << 3 | e.q[0] >> 2);
    c.c[1] = float(e.q[1] << 2 | e.q[1] >> 4);
    c.c[2] = float(e.q[2] << 3 | e.q[2] >> 2);
    return c;
}

unsigned pack(const Endpoint& e) { return unsigned(e.q[0] << 11 | e.q[1] << 5 | e.q[2]); }

float distance2(const float a[3], const float b[3])
{
    float d = 0;
    for (int k = 0; k < 3; k++) d += (a[k] - b[k]) * (a[k] - b[k]);
    return d;
}

// Palette order 0: a, 1: b, 2: (2a + b) / 3, 3: (a + 2b) / 3.
void palette(const Endpoint& a, const Endpoint& b, Colour out[4])
{
    out[0] = expand(a);
    out[1] = expand(b);
    for (int k = 0; k < 3; k++) {
        out[2].c[k] = (2 * out[0].c[k] + out[1].c[k]) / 3;
        out[3].c[k] = (out[0].c[k] + 2 * out[1].c[k]) / 3;
    }
}

// Best index per texel and the total squared error.
float assign(const float texels[16][3], const Endpoint& a, const Endpoint& b, int indices[16])
{
    Colour p[4];
    palette(a, b, p);
    float total = 0;
    for (int i = 0; i < 16; i++) {
        int best = 0;
        float bestError = distance2(texels[i], p[0].c);
        for (int j = 1; j < 4; j++) {
            float e = distance2(texels[i], p[j].c);
            // The strict test keeps the lowest index on a tie, so equal endpoints give index 0
            // throughout.
            if (e < bestError) bestError = e, best = j;
        }
        indices[i] = best;
        total += bestError;
    }
    return total;
}

// Endpoints at the ends of the texels' spread along their principal axis.
void principalEndpoints(const float texels[16][3], float lo[3], float hi[3])
{
    float mean[3] = {0, 0, 0};
    for (int i = 0; i < 16; i++)
        for (int k = 0; k < 3; k++) mean[k] += texels[i][k] / 16;
    float cov[3][3] = {};
    for (int i = 0; i < 16; i++)
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) cov[r][c] += (texels[i][r] - mean[r]) * (texels[i][c] - mean[c]);
    // Power iteration: multiplying repeatedly by the covariance turns the vector towards the
    // direction of greatest spread.
    float axis[3] = {1, 1, 1};
    for (int iteration = 0; iteration < 8; iteration++) {
        float next[3];
        for (int r = 0; r < 3; r++) next[r] = cov[r][0] * axis[0] + cov[r][1] * axis[1] + cov[r][2] * axis[2];
        float length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        // A block of one colour has zero covariance. Stopping here avoids dividing by zero, and
        // both ends then come out as the mean.
        if (length < 1e-6f) break;
        for (int r = 0; r < 3; r++) axis[r] = next[r] / length;
    }
    // Starting both at 0 is sound because offsets from the mean sum to zero, so the projections
    // never all lie on one side.
    float minT = 0, maxT = 0;
    for (int i = 0; i < 16; i++) {
        float t = 0;
        for (int k = 0; k < 3; k++) t += (texels[i][k] - mean[k]) * axis[k];
        if (t < minT) minT = t;
        if (t > maxT) maxT = t;
    }
    for (int k = 0; k < 3; k++) {
        lo[k] = mean[k] + minT * axis[k];
        hi[k] = mean[k] + maxT * axis[k];
    }
}

// Least-squares endpoints for fixed indices; false when the system is singular.
bool refit(const float texels[16][3], const int indices[16], float a[3], float b[3])
{
    // Share of endpoint a in each palette entry; b has the rest. It must match the order in
    // palette.
    static const float kWeight[4] = {1, 0, 2.f / 3, 1.f / 3};
    float aa = 0, ab = 0, bb = 0, ax[3] = {0, 0, 0}, bx[3] = {0, 0, 0};
    for (int i = 0; i < 16; i++) {
        float wa = kWeight[indices[i]], wb = 1 - wa;
        aa += wa * wa;
        ab += wa * wb;
        bb += wb * wb;
        for (int k = 0; k < 3; k++) {
            ax[k] += wa * texels[i][k];
            bx[k] += wb * texels[i][k];
        }
    }
    // Determinant of the 2 by 2 normal equations. If all texels use index 0, aa = 16 and ab = bb =
    // 0, so it is zero and b can't be determined.
    float det = aa * bb - ab * ab;
    if (std::fabs(det) < 1e-6f) return false;
    for (int k = 0; k < 3; k++) {
        a[k] = (ax[k] * bb - bx[k] * ab) / det;
        b[k] = (bx[k] * aa - ax[k] * ab) / det;
    }
    return true;
}

struct Candidate {
    Endpoint a, b;
    int indices[16];
    float error;
};

// Since only a strictly smaller error replaces the best, a failed attempt costs nothing and
// callers can detect progress by comparing errors.
void consider(const float texels[16][3], const Endpoint& a, const Endpoint& b, Candidate& best)
{
    Candidate c;
    c.a = a;
    c.b = b;
    c.error = assign(texels, a, b, c.indices);
    if (c.error < best.error) best = c;
}

} // namespace

void encodeDxt1Block(const float texels[16][3], unsigned char out[8])
{
    float lo[3], hi[3];
    principalEndpoints(texels, lo, hi);
    Candidate best;
    // Makes the first candidate win, which also fills best.indices before refit reads them.
    best.error = INFINITY;
    consider(texels, quantise(hi), quantise(lo), best);
    // Refit to the indices while that helps.
    for (int pass = 0; pass < 3; pass++) {
        float a[3], b[3];
        float before = best.error;
        if (!refit(texels, best.indices, a, b)) break;
        consider(texels, quantise(a), quantise(b), best);
        // Rounding to 565 can undo the gain of the exact solution; with best unchanged, another
        // pass would solve the same system again.
        if (best.error >= before) break;
    }
    // Try each endpoint channel one step either way.
    for (bool improved = true; improved;) {
        // Sweeps repeat until one brings no gain. This ends because the error falls strictly each
        // time and there are finitely many endpoint pairs.
        improved = false;
        for (int end = 0; end < 2; end++)
            for (int k = 0; k < 3; k++)
                for (int step : {-1, 1}) {
                    // Starts from the current best, so a step accepted earlier in the sweep is
                    // built upon.
                    Candidate trial = best;
                    Endpoint& e = end == 0 ? trial.a : trial.b;
                    e.q[k] += step;
                    // An out-of-range level would spill into the neighbouring channel's bits in
                    // pack.
                    if (e.q[k] < 0 || e.q[k] > kMax[k]) continue;
                    float before = best.error;
                    consider(texels, trial.a, trial.b, best);
                    improved |= best.error < before;
                }
    }
    // Four-colour mode needs the first endpoint larger; swapping maps index 0<->1, 2<->3.
    unsigned c0 = pack(best.a), c1 = pack(best.b);
    // With the endpoints exchanged, (2a + b) / 3 is found at index 3 instead of 2.
    static const int kSwapped[4] = {1, 0, 3, 2};
    bool swap = c0 < c1;
    if (swap) std::swap(c0, c1);
    uint32_t bits = 0;
    for (int i = 0; i < 16; i++) {
        // Equal endpoints can't select four-colour mode, where index 3 would not be a blend. Index
        // 0 is the endpoint itself in either mode.
        int index = c0 == c1 ? 0 : (swap ? kSwapped[best.indices[i]] : best.indices[i]);
        // The first texel takes the lowest two bits; texel 5 takes bits 10 and 11.
        bits |= uint32_t(index) << (2 * i);
    }
    // Bytes are split off by shifts, low byte first, so the result doesn't depend on the host's
    // byte order.
    const unsigned char bytes[8] = {(unsigned char)c0, (unsigned char)(c0 >> 8), (unsigned char)c1,
                                    (unsigned char)(c1 >> 8), (unsigned char)bits, (unsigned char)(bits >> 8),
                                    (unsigned char)(bits >> 16), (unsigned char)(bits >> 24)};
    std::memcpy(out, bytes, 8);
}
