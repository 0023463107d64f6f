#pragma once

// A point in degrees.
struct LocationCoordinate
{
    double latitude = 0;
    double longitude = 0;
};

// Conversions between the three coordinate systems maps use in China: WGS-84 (what a GPS reports),
// GCJ-02 (the offset national system) and BD-09 (a further offset used by one map provider). Points
// outside China have no GCJ-02 offset.
class QVLocationConverter final
{
public:
    static LocationCoordinate wgs84ToGcj02(const LocationCoordinate &location);
    static LocationCoordinate gcj02ToWgs84(const LocationCoordinate &location);
    static LocationCoordinate wgs84ToBd09(const LocationCoordinate &location);
    static LocationCoordinate gcj02ToBd09(const LocationCoordinate &location);
    static LocationCoordinate bd09ToGcj02(const LocationCoordinate &location);
    static LocationCoordinate bd09ToWgs84(const LocationCoordinate &location);

    static bool outOfChina(double lat, double bdLon);
    static LocationCoordinate gcj02Encrypt(double ggLat, double bdLon);
    // The inverse of gcj02Encrypt, to within a few metres.
    static LocationCoordinate gcj02Decrypt(double gjLat, double gjLon);
    static LocationCoordinate bd09Encrypt(double ggLat, double bdLon);
    static LocationCoordinate bd09Decrypt(double bdLat, double bdLon);
    static double transformLat(double x, double bdLon);
    static double transformLon(double x, double bdLon);

    static constexpr double kPi = 3.141592653589793;
    // The Krasovsky 1940 ellipsoid.
    static constexpr double kSemiMajorAxis = 6378245.0;
    static constexpr double kEccentricitySquared = 0.006693421622965943;
    static constexpr double kSemiMajorTimesOneMinusEe = 6335552.717000426;
};
