// Distances between two curves given as polylines of points (x, y, z in metres, global axes, three
// reals a point): the minimum distance in space (DIST2L), the minimum vertical distance where the
// curves cross in plan view (VERDIS) and the signed horizontal distance from a point of curve 1 to
// curve 2 (HORDIS), with the segment and point routines they are built from. Element k of a curve
// joins its nodes k and k + 1; segment i of a selection starting at node `start` is element
// start + i - 1. No I/O.
#pragma once

#include <array>
#include <span>

namespace pelhor {

using Point3 = std::array<float, 3>;

// ---- vectors of three reals
// c = b - a.
void VSUB(std::span<const float> a, std::span<const float> b, std::span<float> c);
// u = a / |a|; all components 0 when |a| is 0.
void VUNIT(std::span<const float> a, std::span<float> u);
float VDOT(std::span<const float> a, std::span<const float> b);
float VLEN(std::span<const float> a);
// Copies n words of a into b.
void VCOPY(std::span<const float> a, std::span<float> b, int n);
// p = a + t d.
void PTONLN(std::span<const float> a, std::span<const float> d, float t, std::span<float> p);

// True when p lies within the segment a-b: its distances to a and to b are both at most |b - a|.
bool BETW3(const Point3& p, const Point3& a, const Point3& b);

// Distance from point c to the line through a and b, with the foot of the perpendicular; within:
// the foot lies on the segment a-b. A segment of zero length gives the distance to a, foot a.
float PTSEG(const Point3& c, const Point3& a, const Point3& b, Point3& foot, bool& within);

// Shortest distance between the segments p1-p2 and q1-q2, with the closest point on each.
float SEGDIS(const Point3& p1, const Point3& p2, const Point3& q1, const Point3& q2, Point3& on_p, Point3& on_q);

// The result of a curve-to-curve distance: the distance, the element of each curve where it occurs
// (global element numbers) and the closest point on each.
struct CurveDistance {
    float distance = 0.0f;
    int element1 = 0, element2 = 0;
    Point3 point1{}, point2{};
};

// Minimum distance in space between curve 1 (points1, count1 points from node start1) and curve 2;
// every segment pair is examined, curve 1 outer, both ascending; the first smallest pair is kept.
// status: 0, or -1 when a curve has fewer than two points or its points are fewer than its count.
void DIST2L(int msg_unit, std::span<const float> points1, std::span<const float> points2, int start1, int start2,
            int count1, int count2, CurveDistance& result, int& status);

// ---- plan view (x, y)
// The plan line a x + b y = c through the segment's ends; false when the plan projection of the
// segment is a point (a vertical segment).
struct PlanLine {
    float a = 0, b = 0, c = 0;
};
bool LINXY(const Point3& p1, const Point3& p2, PlanLine& line);
// True when the plan lines are parallel: |a1 b2 - b1 a2| < 0.0001 x the smaller of |(a1, b1)| and |(a2, b2)|.
bool PARXY(const PlanLine& l1, const PlanLine& l2);
// True when two parallel plan lines coincide.
bool COLXY(const PlanLine& l1, const PlanLine& l2);
// The crossing point (x, y) of two plan lines that are not parallel.
void SOLV2(const PlanLine& l1, const PlanLine& l2, float& x, float& y);
// True when the plan point (x, y) lies within the plan segment p1-p2 (its plan distances to both ends
// at most the plan length of the segment).
bool BETWXY(float x, float y, const Point3& p1, const Point3& p2);
// Height of the segment p1-p2 at the plan point (x, y): interpolated along x, or along y when the
// segment's x is constant; for a vertical segment the end whose height is nearer to `other`.
float ZATXY(const Point3& p1, const Point3& p2, float x, float y, float other);

// Minimum vertical distance between the curves where they cross in plan view (arguments as DIST2L);
// distance -1.0 when they do not cross.
void VERDIS(int msg_unit, std::span<const float> points1, std::span<const float> points2, int start1, int start2,
            int count1, int count2, CurveDistance& result, int& status);

// Plan distance between two points.
float HDIST2(const Point3& a, const Point3& b);
// Where the plan foot of a point falls on a segment (PTLINH codes).
inline constexpr int FOOT_WITHIN = 0;
inline constexpr int FOOT_BEFORE = 1;   // beyond a, the start of the segment
inline constexpr int FOOT_AFTER = 2;    // beyond b, its end
// Plan foot of p on the line of segment a-b (height interpolated along the segment) and its code.
int PTLINH(const Point3& p, const Point3& a, const Point3& b, Point3& foot);
// Signed plan distance of p from the segment a-b, its foot and the foot's code. The sign is that of
// the vertical component of (b - a) x (p - a): positive on the side into which x turns towards y (east
// of a segment heading north, X1 north and X2 east).
float PTCURV(const Point3& p, const Point3& a, const Point3& b, Point3& foot, int& code);

// Horizontal distance from the first selected point P of curve 1 (points1, from node start1) to
// curve 2 (count2 points from node start2), signed as PTCURV. Status on return: 0 found, 1 P lies
// beyond the first end of curve 2's selection, 2 beyond its last end, -1 a selection of fewer than
// two points.
void HORDIS(std::span<const float> points1, std::span<const float> points2, int start1, int start2, int count2,
            CurveDistance& result, int& status);

}  // namespace pelhor
