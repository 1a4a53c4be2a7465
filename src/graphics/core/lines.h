// Lines and clipping: the package's one drawing primitive. Points go through the point pipeline:
// the modelling matrix, relative steps from the current point, clipping against the window in window
// coordinates (Cohen-Sutherland, with a homogeneous pre-clip while the window is three-dimensional),
// a deferred move, the line code when it changes, and the draw.
#pragma once

#include <array>
#include <span>

namespace pelhor {

// To (x, y) at the current user z; line code 0 moves, 1-255 draw with that code.
void LINE(float x, float y, int code);
// Relative step (dx, dy, 0).
void LINER(float dx, float dy, int code);
// To (x, y, z).
void LINE3(float x, float y, float z, int code);
// 1: clip at the window; 0: no clipping.
void CLICTL(int on);

// The LINE-family worker: `point` is the pending point (x, y, z in user coordinates), `relative` a
// step from the current point; `code_argument` the argument number of the line code.
void KVLINE(int routine, int relative, std::array<float, 3> point, int code, int code_argument);
// The point pipeline for a homogeneous user point p (w = 1 absolute, 0 a step) with mode m
// (0 absolute, 1 relative, 2 and 3 text positioning) and line code c.
void KVPNT(std::array<float, 4> p, int m, int c);
// Clips the segment s-q (window coordinates, divided by w) in place; hs and hq are the two ends in
// homogeneous form. Returns the clip status: 0 untouched, 1 start moved, 2 end moved, 3 both,
// 4 nothing visible.
int KVCLIP(std::array<float, 3>& s, std::array<float, 3>& q, const std::array<float, 4>& hs,
           const std::array<float, 4>& hq);
// Outcode of a window point: 1 x < xmin, 2 x > xmax, 4 y < ymin, 8 y > ymax, 16 z < zmin, 32 z > zmax
// (z only while the window is three-dimensional).
int KVOUTC(const std::array<float, 3>& p);
// Moves p along the segment toward q onto the boundary of the highest bit of the outcode k.
void KVCEND(std::array<float, 3>& p, const std::array<float, 3>& q, int k);
// Outcode of the point at a user-coordinate offset from the current point.
int KVOUTR(const std::array<float, 3>& offset);
// Outcode of a set of user-coordinate offsets: 0 all inside, 1 partly visible, 4 all beyond one boundary.
int KVOUTS(std::span<const std::array<float, 3>> offsets);

}  // namespace pelhor
