// Loads of the cable model in one Newton iteration: distributed element loads (weight, buoyancy,
// current drag), current profiles, bottom contact (marking, load reduction, normal springs),
// nonlinear springs, specified forces and point bodies. A load adds to the residual R at the equation
// numbers of its degrees of freedom, a stiffness to the band matrix K (neq, nband; row i holds
// (i, i), (i, i+1), ...); degrees of freedom without a positive equation number are skipped.
#pragma once

#include <span>

#include "cable/cable_model.h"
#include "services/farray.h"

namespace pelhor {

// Profile interpolation over the n levels: one level gives its values; inside, linear between the
// two levels; before the first and after the last level (table order) by the option of that end:
// 1 extrapolation through the two end levels, 2 the end level's values, other the outside values.
void CURPR2(std::span<const float> levels, std::span<const float> c1, std::span<const float> c2, int n, float z,
            const float (&outside)[2], int option_first, int option_last, float (&u)[2]);
void CURPR3(std::span<const float> levels, std::span<const float> c1, std::span<const float> c2,
            std::span<const float> c3, int n, float z, const float (&outside)[3], int option_first,
            int option_last, float (&u)[3]);

// Current velocity at level z: none above the surface. CURR2D: (x, y) profile, end values held
// beyond the table, no vertical part. CURR3D: (x, y, z) profile, no current beyond the table.
void CURR2D(const CableModel& m, float z, float (&u)[3]);
void CURR3D(const CableModel& m, float z, float (&u)[3]);

// Load per unit length of one element between p1 and p2 (single precision) with weight w, buoyancy b,
// drag factors cdn and cdt in the current u: q = J cdt vt|vt| t + J cdn |un|^2 n + (J b - w) ez, J the
// submerged fraction of the chord.
void ELQLOD(const float (&p1)[3], const float (&p2)[3], float w, float b, float cdn, float cdt, const float (&u)[3],
            float (&q)[3]);

// Writes the element loads m.elload (3, nel) from the present geometry and current.
void ELLOAD(CableModel& m);

// Signed distance of a point from the plane (positive on the water side).
double PLNDST(const BottomPlane& plane, double x, double y, double z);

// Marks elements with an end node within the contact distance of the plane: flags 0 or 1 become 1
// (touching) or 0; other flag values stay. With laid_touchdown, a node touches where it lies on or
// below the plane; an element with both ends touching is touching, one with one end touching is a
// touch-down element (bed_end 1 or 2, flag 0).
void BOTELM(CableModel& m, const BottomPlane& plane);

// With laid_touchdown: whether the marks of BOTELM still hold for the present geometry, that is no
// element marked touching (flag 1) has an end, and no touch-down element laid or lying on the bed (laid
// length not negative) has its end on the bed, more than the contact distance above the plane. The marks
// are fixed within an increment; an equilibrium found with an element lying on a bed its end has risen
// off keeps its load from where it hangs and shelters it from the current where nothing does.
bool contact_marks_hold(const CableModel& m, const BottomPlane& plane);

// Load reduction of touching elements (flag > 0): q eleng (1 - fac)/2 goes to each end node as a
// nodal load and the element keeps q fac.
void BOTRED(CableModel& m, float fac, std::span<double> R);

// Normal bottom springs: every node on or below the plane gets -s bostif n and the stiffness
// bostif n n^T.
void BOTSPR(const CableModel& m, const BottomPlane& plane, FArray<double>& K, std::span<double> R);

// Bisection in an ascending or descending table: the number of points not beyond x (0 ... np).
int TABSRC(std::span<const double> x_table, int np, double x);
// Force and slope of a spring table at x: linear in the interval of x, the end intervals extended.
void TABDIF(std::span<const double> forces, std::span<const double> coords, int np, double x, double& force,
            double& slope);

// Nonlinear springs on single degrees of freedom: force into R, |slope| onto the diagonal of K.
void SPRFOR(const CableModel& m, FArray<double>& K, std::span<double> R);

// Specified forces per degree of freedom into R.
void ADDFOR(const FArray<int>& ieqn, std::span<const int> forcdof, std::span<const double> force, int nforc,
            std::span<double> R);

// Force on a point body at level z in the current u: weight only in air; in water cd |u| u + (B - W) ez.
void BODLOD(float z, float W, float B, float cd, const float (&u)[3], float (&F)[3]);

// Point bodies: weight, buoyancy and drag into R.
void BODFOR(const CableModel& m, std::span<double> R);

}  // namespace pelhor
