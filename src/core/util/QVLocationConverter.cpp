/*
 * Converts points between WGS-84, GCJ-02 and BD-09. WGS-84 to GCJ-02 adds an offset built from two
 * trigonometric polynomials of the point's distance from a reference point, scaled from metres to
 * degrees on the ellipsoid held in the header. GCJ-02 to WGS-84 inverts that offset in one step.
 * BD-09 is a small shift in polar form on top of GCJ-02, so WGS-84 and BD-09 convert through
 * GCJ-02.
 */
#include "QVLocationConverter.h"

#include <cmath>

LocationCoordinate QVLocationConverter::wgs84ToGcj02(const LocationCoordinate &location)
{
    return gcj02Encrypt(location.latitude, location.longitude);
}

LocationCoordinate QVLocationConverter::gcj02ToWgs84(const LocationCoordinate &location)
{
    return gcj02Decrypt(location.latitude, location.longitude);
}

LocationCoordinate QVLocationConverter::wgs84ToBd09(const LocationCoordinate &location)
{
    const LocationCoordinate gcj = gcj02Encrypt(location.latitude, location.longitude);
    return bd09Encrypt(gcj.latitude, gcj.longitude);
}

LocationCoordinate QVLocationConverter::gcj02ToBd09(const LocationCoordinate &location)
{
    return bd09Encrypt(location.latitude, location.longitude);
}

LocationCoordinate QVLocationConverter::bd09ToGcj02(const LocationCoordinate &location)
{
    return bd09Decrypt(location.latitude, location.longitude);
}

LocationCoordinate QVLocationConverter::bd09ToWgs84(const LocationCoordinate &location)
{
    const LocationCoordinate gcj = bd09Decrypt(location.latitude, location.longitude);
    return gcj02Decrypt(gcj.latitude, gcj.longitude);
}

bool QVLocationConverter::outOfChina(double lat, double bdLon)
{
    // A box in longitude and latitude; a point outside it gets no GCJ-02 offset.
    return bdLon < 72.004 || bdLon > 137.8347 || lat < 0.8293 || lat > 55.8271;
}

double QVLocationConverter::transformLat(double x, double y)
{
    double ret = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
    ret += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    ret += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
    ret += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
    return ret;
}

double QVLocationConverter::transformLon(double x, double y)
{
    double ret = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
    ret += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    ret += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
    ret += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
    return ret;
}

LocationCoordinate QVLocationConverter::gcj02Encrypt(double ggLat, double bdLon)
{
    // Outside the box the point comes back unchanged, so gcj02Decrypt also returns such a point
    // unchanged.
    if (outOfChina(ggLat, bdLon))
        return {ggLat, bdLon};
    // Both polynomials take the offsets from 105 degrees east and 35 degrees north.
    double dLat = transformLat(bdLon - 105.0, ggLat - 35.0);
    double dLon = transformLon(bdLon - 105.0, ggLat - 35.0);
    const double radLat = ggLat / 180.0 * kPi;
    double magic = std::sin(radLat);
    // 1 − e²·sin²(lat), the term shared by both radii of curvature.
    magic = 1 - kEccentricitySquared * magic * magic;
    const double sqrtMagic = std::sqrt(magic);
    // Divides by the meridian radius a(1−e²)/(1−e² sin² lat)^1.5 to turn the northward offset into
    // degrees.
    dLat = (dLat * 180.0) / ((kSemiMajorTimesOneMinusEe / (magic * sqrtMagic)) * kPi);
    // Divides by the prime vertical radius times cos(lat) to turn the eastward offset into
    // degrees.
    dLon = (dLon * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
    return {ggLat + dLat, bdLon + dLon};
}

LocationCoordinate QVLocationConverter::gcj02Decrypt(double gjLat, double gjLon)
{
    const LocationCoordinate encrypted = gcj02Encrypt(gjLat, gjLon);
    // Takes the offset at the encoded point as the offset at the original one: if encoding g gives
    // g + d, the result is g − d, which is close because the offset changes slowly across space.
    return {gjLat * 2 - encrypted.latitude, gjLon * 2 - encrypted.longitude};
}

LocationCoordinate QVLocationConverter::bd09Encrypt(double ggLat, double bdLon)
{
    const double x = bdLon;
    const double y = ggLat;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kPi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kPi);
    // Perturbs radius and angle, then shifts by 0.006 in latitude and 0.0065 in longitude;
    // bd09Decrypt removes the shift first and applies the opposite perturbations.
    return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

LocationCoordinate QVLocationConverter::bd09Decrypt(double bdLat, double bdLon)
{
    const double x = bdLon - 0.0065;
    const double y = bdLat - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kPi);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kPi);
    return {z * std::sin(theta), z * std::cos(theta)};
}
