// Barrowman's subsonic method (J. S. and J. A. Barrowman, "The Theoretical Prediction of the
// Center of Pressure", NARAM-8, 1966; J. S. Barrowman, Centuri TIR-33, 1970): each nose,
// transition and fin set gives a normal-force slope CNα (per radian, on the area of the reference
// diameter) acting at its own centre of pressure; a body tube gives none.
//   nose        CNα = 2 (d_base/d)², CP from the tip: conical 2/3 L, ogive 0.466 L,
//               parabolic 1/2 L, elliptical 1/3 L
//   transition  CNα = 2 [(d_aft/d)² − (d_fore/d)²],
//               CP = x_fore + L/3 [1 + (1 − d_fore/d_aft) / (1 − (d_fore/d_aft)²)]
//   fins        CNα = [1 + R/(s + R)] · 4 N (s/d)² / (1 + √(1 + (2 l / (c_r + c_t))²)),
//               l = √(s² + (x_r + c_t/2 − c_r/2)²) the mid-chord line,
//               CP = x_b + x_r/3 (c_r + 2 c_t)/(c_r + c_t) + 1/6 [(c_r + c_t) − c_r c_t/(c_r +
//               c_t)]
// with s the span, R the body radius at the fins, x_r the sweep and x_b the root leading edge.
// The fin formula holds for 3 and 4 fins as written (Barrowman treats only those); for 5 to 8 fins
// the fins' mutual interference lowers it by 0.948, 0.913, 0.854 and 0.810: six and eight fins
// give 1.37 and 1.62 times the normal force of four (MIL-HDBK-762, p. 5-24), five and seven lie
// midway, as the OpenRocket technical documentation ("Multiple fin CNα") tabulates them. Small
// angles of attack, subsonic flow.
#pragma once

#include <vector>

#include "stability/stack_layout.h"

namespace altiq {

enum class SurfaceKind { nose, transition, fins };

// One surface's contribution: what a flight model needs to apply q·S·CNα·sin α at its CP.
struct AeroSurface {
    SurfaceKind kind = SurfaceKind::nose;
    int stage = 0;   // stage index
    double cna = 0;  // per radian, on the reference area
    double cp = 0;   // m from the nose tip
};

struct BarrowmanResult {
    double reference_diameter = 0;  // m: the largest body diameter of the stack
    double cna = 0;                 // per radian, the sum over the surfaces
    bool has_cp = false;            // false when the slopes add up to zero or less
    double cp = 0;                  // m from the nose tip
    std::vector<AeroSurface> surfaces;
};

// CNα of `count` fins relative to the formula's 4 N factor: N for 3 and 4 fins, N times the
// interference factor for 5 to 8.
double fin_count_factor(int count);

// The nose's CP as a share of its length.
double nose_cp_fraction(NoseShape shape);

// The surfaces of the stages from `lowest_stage` up to the top stage (which must be laid out).
BarrowmanResult barrowman_stack(const StackLayout& layout, int lowest_stage);

}  // namespace altiq
