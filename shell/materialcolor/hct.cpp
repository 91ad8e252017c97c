/*
 * Converts between 8-bit sRGB colours and HCT (CAM16 hue and chroma, with L* as tone) under one
 * fixed set of viewing conditions. hctFromArgb linearizes the channels, moves them to XYZ and then
 * to cone space, adapts them, and reads off hue, chroma and tone. argbFromHct first tries
 * findResultByJ, which takes Newton steps on CAM16 lightness and succeeds when the colour fits
 * inside the sRGB cube. Otherwise bisectToLimit keeps hue and tone and returns the point where
 * that hue meets the gamut's edge. ViewingConditions and SolverMatrices are computed once on first
 * use and shared by every call.
 */
#include "hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Rapiko::MaterialColor {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double pi = std::numbers::pi;

// The reference implementation's own constants; textbook values differ in the 4th-5th digit.
constexpr Mat3 srgbToXyz { { { 0.41233895, 0.35762064, 0.18051042 }, { 0.2126, 0.7152, 0.0722 },
    { 0.01932141, 0.11916382, 0.95034478 } } };
// Luminance weights of linear R, G and B: the middle row of srgbToXyz, for places that need only
// Y.
constexpr Vec3 yFromLinrgb { 0.2126, 0.7152, 0.0722 };
// White's Y is 100, the scale every linear value in this file uses.
constexpr Vec3 whitePointD65 { 95.047, 100.0, 108.883 };
// Takes XYZ into the cone space where chromatic adaptation happens.
constexpr Mat3 cat16 { { { 0.401288, 0.650173, -0.051461 }, { -0.250268, 1.204414, 0.045854 },
    { -0.002079, 0.048952, 0.953127 } } };

Vec3 multiply(const Mat3 &m, const Vec3 &v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
        m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2], m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

// Plain 3x3 product; applied to a vector, the rightmost matrix acts first.
Mat3 multiply(const Mat3 &a, const Mat3 &b)
{
    Mat3 r {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Adjugate over determinant, used once on the solver's fixed matrix.
Mat3 inverse(const Mat3 &m)
{
    const double a = m[0][0], b = m[0][1], c = m[0][2];
    const double d = m[1][0], e = m[1][1], f = m[1][2];
    const double g = m[2][0], h = m[2][1], i = m[2][2];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return { { { (e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det },
        { (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det },
        { (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det } } };
}

double signum(double x)
{
    // Zero maps to zero, so a zero cone response carries no sign through the adaptation functions.
    return x < 0 ? -1.0 : (x == 0 ? 0.0 : 1.0);
}

double lerp(double start, double stop, double amount)
{
    return (1.0 - amount) * start + amount * stop;
}

// sRGB 8-bit channel to linear, on a 0-100 scale.
double linearized(int channel)
{
    const double normalized = channel / 255.0;
    // Below this point the sRGB curve is linear, above it a power curve; channel 0 gives 0 and
    // channel 255 gives 100.
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

// Linear 0-100 to the unrounded sRGB channel on a 0-255 scale.
double trueDelinearized(double linear)
{
    const double normalized = linear / 100.0;
    const double encoded
        = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

int delinearized(double linear)
{
    // Rounds half up and clamps, since solved linear values can stray slightly past 0 or 100.
    const double rounded = std::floor(trueDelinearized(linear) + 0.5);
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

Argb argbFromLinrgb(const Vec3 &linrgb)
{
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

// CIE L* constants: below epsilon the cube-root curve gives way to a straight segment of slope
// kappa.
constexpr double labEpsilon = 216.0 / 24389.0;
constexpr double labKappa = 24389.0 / 27.0;

double labF(double t)
{
    return t > labEpsilon ? std::cbrt(t) : (labKappa * t + 16.0) / 116.0;
}

double labInvf(double ft)
{
    const double ft3 = ft * ft * ft;
    return ft3 > labEpsilon ? ft3 : (116.0 * ft - 16.0) / labKappa;
}

double yFromLstar(double lstar)
{
    // Tone to Y on a 0-100 scale: L* 50 gives Y of about 18.42.
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return 116.0 * labF(y / 100.0) - 16.0;
}

Argb greyFromLstar(double lstar)
{
    // All three channels are equal, so hue and chroma vanish and only the tone remains.
    const int channel = delinearized(yFromLstar(lstar));
    return argbFromRgb(channel, channel, channel);
}

// CAM16 viewing conditions: D65, background L*50, average surround, illuminant not discounted.
struct ViewingConditions
{
    // n is the background's Y over white's Y, aw is white's achromatic response, nbb and ncb hold
    // the same induction factor, fl is luminance adaptation with flRoot its fourth root, and c and
    // z shape the lightness exponent.
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    Vec3 rgbD;

    // Built on first use; a function-local static is initialised exactly once, even across
    // threads.
    static const ViewingConditions &standard()
    {
        static const ViewingConditions conditions = make();
        return conditions;
    }

private:
    static ViewingConditions make()
    {
        // Adapting luminance for an L* 50 background: 200/π × 18.42/100 ≈ 11.73.
        const double adaptingLuminance = 200.0 / pi * yFromLstar(50.0) / 100.0;
        const double backgroundLstar = 50.0;
        // Surround 2 gives f = 1.0, so c takes the upper lerp at its end, 0.69.
        const double surround = 2.0;

        const Vec3 whiteCone = multiply(cat16, whitePointD65);
        const double f = 0.8 + surround / 10.0;
        const double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
        // Degree of adaptation, clamped to [0, 1]; rgbD blends full adaptation (100 over white's
        // cone response) with none (1).
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        const Vec3 rgbD { d * (100.0 / whiteCone[0]) + 1.0 - d, d * (100.0 / whiteCone[1]) + 1.0 - d,
            d * (100.0 / whiteCone[2]) + 1.0 - d };
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        // With an L* 50 background, n ≈ 18.42/100 ≈ 0.184.
        const double n = yFromLstar(backgroundLstar) / whitePointD65[1];
        const double z = 1.48 + std::sqrt(n);
        const double nbb = 0.725 / std::pow(n, 0.2);
        Vec3 rgbA;
        for (int i = 0; i < 3; ++i) {
            const double factor = std::pow(fl * rgbD[i] * whiteCone[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * factor / (factor + 27.13);
        }
        const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
        // nc takes f, and ncb repeats nbb.
        return { n, aw, nbb, nbb, c, f, fl, std::pow(fl, 0.25), z, rgbD };
    }
};

// Linear RGB straight to the adapted, F_L-scaled cone responses, and back.
struct SolverMatrices
{
    Mat3 scaledDiscountFromLinrgb;
    Mat3 linrgbFromScaledDiscount;
    std::array<double, 255> criticalPlanes; // linear values where an 8-bit channel code changes

    static const SolverMatrices &instance()
    {
        static const SolverMatrices matrices = make();
        return matrices;
    }

private:
    static SolverMatrices make()
    {
        const auto &vc = ViewingConditions::standard();
        Mat3 gains {};
        for (int i = 0; i < 3; ++i)
            gains[i][i] = vc.rgbD[i] * vc.fl / 100.0;
        SolverMatrices m;
        m.scaledDiscountFromLinrgb = multiply(multiply(gains, cat16), srgbToXyz);
        // The inverse runs the same chain backwards, from solved cone responses to linear RGB.
        m.linrgbFromScaledDiscount = inverse(m.scaledDiscountFromLinrgb);
        for (int k = 0; k < 255; ++k) {
            // Plane k sits midway between codes k and k+1, on the same curve as linearized; a
            // channel above plane k rounds to code k+1 or higher.
            const double normalized = (k + 0.5) / 255.0;
            m.criticalPlanes[k] = normalized <= 0.040449936
                ? normalized / 12.92 * 100.0
                : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
        }
        return m;
    }
};

double sanitizeRadians(double angle)
{
    // Adding 8π first keeps fmod's argument positive for any angle above -8π, so the result lies
    // in [0, 2π).
    return std::fmod(angle + pi * 8.0, pi * 2.0);
}

double chromaticAdaptation(double component)
{
    // CAM16's compressive response, made odd so that negative responses keep their sign.
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted)
{
    const double adaptedAbs = std::abs(adapted);
    // Undoes chromaticAdaptation; the max turns a negative base, which only a response beyond 400
    // gives, into zero.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue, in radians, of a linear RGB colour.
double hueOf(const Vec3 &linrgb)
{
    // The same path as hctFromArgb up to hue, but through the combined matrix; the result is in
    // radians.
    const Vec3 scaled = multiply(SolverMatrices::instance().scaledDiscountFromLinrgb, linrgb);
    const double rA = chromaticAdaptation(scaled[0]);
    const double gA = chromaticAdaptation(scaled[1]);
    const double bA = chromaticAdaptation(scaled[2]);
    // Opponent axes a and b; atan2 returns the hue in (-π, π], and callers compare hues only
    // through areInCyclicOrder.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

bool areInCyclicOrder(double a, double b, double c)
{
    // True when, turning from a in the direction of increasing angle, b comes before c.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

constexpr Vec3 noVertex { -1.0, -1.0, -1.0 };

// The n-th of the 12 points where the plane of luminance y can cut an edge of the RGB cube.
Vec3 nthVertex(double y, int n)
{
    const double kR = yFromLinrgb[0], kG = yFromLinrgb[1], kB = yFromLinrgb[2];
    // n picks one of 12 cube edges: n/4 chooses the free channel and the low two bits fix the
    // other two at 0 or 100. For n = 5, g is solved with r = 100 and b = 0.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double r = (y - coordA * kG - coordB * kB) / kR;
        // If the plane misses this edge the solved value leaves 0-100, and noVertex is returned.
        return isBounded(r) ? Vec3 { r, coordA, coordB } : noVertex;
    }
    if (n < 8) {
        const double g = (y - coordB * kR - coordA * kB) / kG;
        return isBounded(g) ? Vec3 { coordB, g, coordA } : noVertex;
    }
    const double b = (y - coordA * kR - coordB * kG) / kB;
    return isBounded(b) ? Vec3 { coordA, coordB, b } : noVertex;
}

// Finds two edge crossings whose hues bracket the target. The first valid vertex opens the segment
// and the second always narrows it. After that a vertex counts only if its hue lies between the
// two ends, and it replaces whichever end keeps the target inside.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue)
{
    Vec3 left = noVertex, right = noVertex;
    double leftHue = 0.0, rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        // noVertex's negative first coordinate marks an edge the plane misses.
        if (mid[0] < 0)
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return { left, right };
}

Vec3 pointOnSegmentAt(const Vec3 &source, double coordinate, const Vec3 &target, int axis)
{
    // t is how far along the segment the chosen axis reaches coordinate; callers skip axes where
    // both ends agree, so the divisor is never zero.
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return { source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
        source[2] + (target[2] - source[2]) * t };
}

// Out of gamut: keep tone and hue and walk the cube's cross-section to its edge, one channel's
// code boundaries at a time.
Vec3 bisectToLimit(double y, double targetHue)
{
    const auto &planes = SolverMatrices::instance().criticalPlanes;
    auto [left, right] = bisectToSegment(y, targetHue);
    // Only the left hue needs tracking: each step compares the target against the new midpoint's
    // hue from the left end.
    double leftHue = hueOf(left);
    for (int axis = 0; axis < 3; ++axis) {
        // When both ends share this channel's value, no code boundary lies between them.
        if (left[axis] == right[axis])
            continue;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            // Picks the planes just outside each end: encoded values 100.3 and 110.7 give planes
            // 99 and 111.
            lPlane = static_cast<int>(std::floor(trueDelinearized(left[axis]) - 0.5));
            rPlane = static_cast<int>(std::ceil(trueDelinearized(right[axis]) - 0.5));
        } else {
            lPlane = static_cast<int>(std::ceil(trueDelinearized(left[axis]) - 0.5));
            rPlane = static_cast<int>(std::floor(trueDelinearized(right[axis]) - 0.5));
        }
        // At most eight halvings per axis, each jumping to the plane midway between and keeping
        // the half that holds the target hue; planes 99 and 111 try plane 105 first.
        for (int i = 0; i < 8; ++i) {
            // Adjacent planes leave no code boundary between the ends, so the segment cannot be
            // narrowed further on this axis.
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid = pointOnSegmentAt(left, planes[mPlane], right, axis);
            const double midHue = hueOf(mid);
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    // The answer is the midpoint of the narrowed segment, which keeps the tone's plane.
    return { (left[0] + right[0]) / 2.0, (left[1] + right[1]) / 2.0, (left[2] + right[2]) / 2.0 };
}

// In gamut: a few Newton steps on J at fixed hue and chroma. The stopping rule is part of the result:
// solving to full precision moves about 1% of colours by one code value.
bool findResultByJ(double hueRadians, double chroma, double y, Argb &result)
{
    const auto &vc = ViewingConditions::standard();
    const auto &matrices = SolverMatrices::instance();
    // Starting J from the target luminance: Y of 18.42 gives J of about 47.2.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    // The eccentricity and p1 depend only on hue, so they are computed once, outside the loop.
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // Zero chroma or zero J gives alpha 0, which also keeps the division by the square root of
        // J away from zero.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        // Inverse CAM16 from lightness, chroma and hue to adapted responses, then back to scaled
        // cones and linear RGB.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled { inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
            inverseChromaticAdaptation(bA) };
        const Vec3 linrgb = multiply(matrices.linrgbFromScaledDiscount, scaled);
        // A negative channel puts the colour outside the cube; argbFromHct then falls back to
        // bisectToLimit.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return false;
        const double fnj
            = yFromLinrgb[0] * linrgb[0] + yFromLinrgb[1] * linrgb[1] + yFromLinrgb[2] * linrgb[2];
        // A Y at or below zero cannot feed the Newton step, which divides by fnj.
        if (fnj <= 0)
            return false;
        // Stops once Y is within 0.002 of the target, or on the fifth round; a channel above 100
        // (with a small tolerance) is out of gamut.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return false;
            result = argbFromLinrgb(linrgb);
            return true;
        }
        // Luminance grows roughly with J squared.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    // Round 4 returns on every path, so the loop never falls through to here.
    return false;
}

} // namespace

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign of its argument: -30 stays -30 and then becomes 330.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

Hct hctFromArgb(Argb argb)
{
    const auto &vc = ViewingConditions::standard();
    // Linear channels on 0-100, then XYZ, then cone space, the same route ViewingConditions::make
    // takes for white.
    const Vec3 linrgb { linearized(redOf(argb)), linearized(greenOf(argb)), linearized(blueOf(argb)) };
    const Vec3 xyz = multiply(srgbToXyz, linrgb);
    const Vec3 cone = multiply(cat16, xyz);
    Vec3 adapted;
    for (int i = 0; i < 3; ++i) {
        const double scaled = vc.rgbD[i] * cone[i];
        // The same response as chromaticAdaptation, with the adaptation gains and F_L applied
        // inline.
        const double factor = std::pow(vc.fl * std::abs(scaled) / 100.0, 0.42);
        adapted[i] = signum(scaled) * 400.0 * factor / (factor + 27.13);
    }
    const double a = (11.0 * adapted[0] + -12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;

    double hue = std::atan2(b, a) * 180.0 / pi;
    // atan2 returns (-180, 180] in degrees, so adding 360 to a negative value lands the hue in [0,
    // 360).
    if (hue < 0)
        hue += 360.0;
    else if (hue >= 360.0)
        hue -= 360.0;

    const double ac = p2 * vc.nbb;
    // Lightness compares the achromatic response with white's: an opaque white comes out at about
    // 100.
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double chroma = alpha * std::sqrt(j / 100.0);

    // Tone is the L* of the colour's Y, computed apart from the CAM16 lightness J.
    return { hue, chroma, lstarFromY(xyz[1]) };
}

Argb argbFromHct(double hue, double chroma, double tone)
{
    // Near-zero chroma, and tones at either end, give a grey of that tone directly; tone 0 is
    // black and tone 100 is white whatever the hue.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return greyFromLstar(tone);
    const double hueRadians = sanitizeDegrees(hue) / 180.0 * pi;
    const double y = yFromLstar(tone);
    Argb exact;
    // When the Newton solve fails, bisectToLimit returns the gamut's edge at this hue and tone, so
    // the colour's chroma can be lower than the one asked for.
    if (findResultByJ(hueRadians, chroma, y, exact))
        return exact;
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

} // namespace Rapiko::MaterialColor
