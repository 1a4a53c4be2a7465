// Coordinate spaces of the graphics package: user coordinates, by the 4 x 4 modelling matrix to window
// coordinates (where clipping works), by the window-to-viewport mapping to normalised device
// coordinates (the unit square); each driver maps those onto its surface. The package sends points in
// window coordinates and hands the window and the viewport to the device.
#pragma once

#include <span>

#include "services/farray.h"

namespace pelhor {

// Window bounds (xmin, xmax, ymin, ymax); an axis whose width is below 1e-6 is refused (error 15).
void WINDW(std::span<const float> bounds);
// Viewport (xmin, xmax, ymin, ymax) in normalised device coordinates; sent at the next picture.
void VPORT(std::span<const float> bounds);
// Composition mode: 0 new transformations act first on user points, 1 after the existing one.
void MODTRN(int mode);
// Combines the caller's 4 x 4 matrix (column by column) with the current one.
void COMP(std::span<const float> matrix);
// Matrix := identity.
void IDEN();
// Combines a translation by (dx, dy, 0).
void XLAT(float dx, float dy);
// Combines a rotation by `degrees` counter-clockwise about axis 1 (x), 2 (y) or 3 (z).
void ROTAD(float degrees, int axis);
// Copies the current matrix out, column by column (16 reals).
void SAVTRN(std::span<float> matrix);
// Pushes matrix, its identity flag and the mode (10 levels); ENDTRN pops them.
void BGNTRN();
void ENDTRN();
// Conversions between the spaces.
void NDCWIN(float x, float y, float z, float& xw, float& yw, float& zw);
void WINNDC(float x, float y, float z, float& xn, float& yn, float& zn);
// flag 1 inverts the current matrix first (error 50 when singular); flag 0 uses the last inverse.
void WINUSR(int flag, float x, float y, float z, float& xu, float& yu, float& zu);
void USRWIN(float x, float y, float z, float& xw, float& yw, float& zw);
// The current point in user coordinates; 0, 0, 0 when no picture is open.
void DATUSR(float& x, float& y, float& z);

// Combines the scratch matrix into the current one by the composition mode.
void KVCOMB();
// r := m p for a 4-vector; zero components of p are skipped.
void KVXFPT(const FArray<float>& m, std::span<const float> p, std::span<float> r);
// r := p q for 4 x 4 matrices (r must be another matrix).
void KVMMUL(const FArray<float>& p, const FArray<float>& q, FArray<float>& r);
// m := identity.
void KVIDNT(FArray<float>& m);
// Inverts m in place by Gauss-Jordan elimination with full pivoting; error is -1 for a singular matrix.
void KVMINV(FArray<float>& m, int& error);

}  // namespace pelhor
