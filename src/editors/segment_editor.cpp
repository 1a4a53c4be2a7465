/*
 * Keeps the segment slots of all line characteristics packed in one shared pool and asks the user
 * for the data of each segment. A changed segment count first gives up the old block, which closes
 * the gap, and then takes a new one at the end of the pool, so the order of the two steps matters.
 * The questions then run over the slots actually granted, and the element totals are summed from
 * the answers. The count of slots in use is shared by both steps and must equal the end of the
 * last block.
 */
#include "editors/segment_editor.h"

#include <algorithm>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "editors/records.h"
#include "linestatics/range_question.h"
#include "services/format.h"
#include "services/program.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::I;
using fmt::X;

bool slot_ok(int s) { return s >= 1 && s <= MAX_SEGMENTS; }

}  // namespace

int MODSGD(EditorDialogue& dialogue, int j, int ic, const SegmentFlags& flags, MooringDat& m, int max_buoy,
           bool fresh) {
    // ic is checked before it indexes firstseg. Slots count from 1, so a block starting at 4 has
    // segment 3 in slot 6.
    if (ic < 1 || ic > MAX_CHARACTERISTICS) return -1;
    const int s = m.firstseg(ic) + j - 1;
    // a slot outside the pool cannot be edited
    if (!slot_ok(s)) return -1;
    dialogue.text(1, 0, {"- SEGMENT DATA FOR LINE CHARACTERISTICS " + I(ic, 3) + " AND FOR SEGMENT " + I(j, 3)});
    // One value in dialogue units (field / scale). The value in force is offered and taken when the
    // system file takes it ([kept_min, kept_max]), else `fallback`. In a fresh segment a value the
    // question takes ([minimum, maximum], not `unset`) is offered, else `fallback`, and stored.
    auto real = [&](std::string_view question, float& f, double scale, double minimum, double maximum,
                    double kept_min, double kept_max, bool unset, double fallback) {
        // The test is made in dialogue units: 195.5 N/m with scale 1000 is tested as 0.1955.
        // Outside a fresh segment the kept range may be wider than the question's range, so a
        // stored breaking load of -1 kN stays in force although an answer must be at least 0.
        const double v = f / scale;
        if (fresh)
            return dialogue.field(question, f, scale, minimum, maximum, false,
                                  !unset && v >= minimum && v <= maximum ? v : fallback) >= 0;
        return dialogue.field(question, f, scale, minimum, maximum, !unset && v >= kept_min && v <= kept_max,
                              fallback) >= 0;
    };
    // An integer within range is offered even in a fresh segment, but only an existing segment has
    // it marked as in force. An element count of 0 is out of range and gives the offer 30.
    auto whole = [&](std::string_view question, int& f, int minimum, int maximum, int fallback) {
        const bool within = f >= minimum && f <= maximum;
        return dialogue.field(question, f, minimum, maximum, within && !fresh, within ? f : fallback) >= 0;
    };
    if (flags.ints[0] == 1 && !whole("Number of elements", m.nel(s), 1, MAX_ELEMENTS_PER_SEGMENT, 30)) return -1;
    if (flags.ints[1] == 1 &&
        !whole("Buoy at end 1 (nearest anchor), =0: No buoy, >0: Buoy number", m.ibuoy(s), 0, max_buoy, 0))
        return -1;
    const auto& r = flags.reals;
    if (r[0] == 1 && !real("Length of segment (m)", m.sleng(s), 1.0, 0.0001, 100000.0, 0.0, 100000.0, false,
                           1000.0))
        return -1;
    if (r[1] == 1 &&
        !real("Diameter of segment (m)", m.dia(s), 1.0, 0.0001, 1000.0, 1.0e-12, 1.0e12, false, 0.077))
        return -1;
    // Either elasticity flag brings both questions, and the weight and drag pairs below work the
    // same way.
    if (r[2] == 1 || r[3] == 1) {
        if (m.nea(s) < 1) m.nea(s) = 1;
        if (m.nea(s) > 1) {
            dialogue.text(1, 0, {"Stress - strain curve is used for this segment"});
            // The pause is left out when the weight questions follow.
            if (r[4] != 1) dialogue.pause();
        } else {
            // The stored values are remembered so that the test after the questions can tell a
            // real change from an accepted offer.
            const float emod = m.emod(s), emfact = m.emfact(s);
            if (!real("Modulus of elasticity (kN/m2)", m.emod(s), 1000.0, 0.001, 1.0e10, 1.0e-12, 1.0e30, false, 7.0e7)) return -1;
            if (!real("Factor for elasticity (2.0 for chain ,1.0 for rope)", m.emfact(s), 1.0, 0.0001, 1000.0, 0.0001,
                      1000.0, false, 1.0))
                return -1;
            // elasticity given here is linear; the offers taken leave the segment's option as it is
            if (m.emod(s) != emod || m.emfact(s) != emfact) m.istrain(s) = 1;
        }
    }
    if (r[4] == 1 || r[5] == 1) {
        // Zero lies inside the permitted range, since weight may be negative, so a fresh segment
        // needs the extra condition to be offered 0.1955 instead. In an existing segment a zero
        // weight is kept.
        if (!real("Weight in water (kN/m)", m.uwiw(s), 1000.0, -100000.0, 100000.0, -1.0e12, 1.0e12,
                  fresh && m.uwiw(s) == 0.0f, 0.1955))
            return -1;
        // The range from -1000 to 1 includes zero, which is refused, so this flag keeps a stored
        // zero from being offered. After an answer of 0 it is set again and the next round offers
        // 0.81.
        bool replace = m.watfac(s) == 0.0f;
        for (;;) {
            if (!real("Ratio of weight in water to weight in air ", m.watfac(s), 1.0, -1000.0, 1.0, -1000.0, 1.0, replace,
                      0.81))
                return -1;
            if (m.watfac(s) != 0.0f) break;
            dialogue.text(1, 0, {"Ratio must be non-zero"});
            refuse_answer("Ratio of weight in water to weight in air", "0", "Ratio must be non-zero");
            replace = true;
        }
    }
    if (r[6] == 1 || r[7] == 1) {
        if (!real("Normal drag coefficient (non-dim.)", m.cdn(s), 1.0, 0.0, 100.0, 0.0, 100.0, false, 0.0))
            return -1;
        if (!real("Longitudinal drag coefficient (non-dim.)", m.cdl(s), 1.0, 0.0, 100.0, 0.0, 100.0, false, 0.0))
            return -1;
    }
    if (r[8] == 1 && !real("Breaking load (kN)", m.brkstr(s), 1000.0, 0.0, 1.0e8, -1.5, kLargestTableTension_kN,
                           false, 0.0))
        return -1;
    return 0;
}

// The blocks need not lie in characteristic order, so each follower is found by its start slot.
// With ic in slots 4 to 6 and another block in 7 and 8, that block moves to 4 and 5; the hole is
// then 6 to 8 and the search goes on for a block starting at 9.
void DELSEG(int ic, MooringDat& m, int nlchar, int& slots_in_use, int unit, int& status) {
    status = 0;
    if (ic == 0) return;
    if (ic < 0 || nlchar < 0 || ic > nlchar || nlchar > MAX_CHARACTERISTICS) {
        status = -1;
        unit_write(unit, X(12) + "*** ERROR IN ROUTINE DELSEG ***");
        unit_write(unit, X(9) + "INPUT PARAMETERS OUT OF RANGE:  ICDEL = " + I(ic, 3));
        unit_write(unit, X(9) + "NLCHAR = " + I(nlchar, 3));
        return;
    }
    const int n = std::clamp(m.nseg(ic), 0, MAX_SEGMENTS);
    int f = m.firstseg(ic);
    // Without a valid block there is nothing to close up, and the slot count stays as it was.
    if (n == 0 || !slot_ok(f)) return;
    slots_in_use = std::max(slots_in_use - n, 0);
    int e = f + n;
    // move the chain of blocks that follow down into the hole, one after the other
    for (int pass = 0; pass < nlchar; ++pass) {
        int k = 0;
        for (int c = 1; c <= nlchar && k == 0; ++c)
            if (c != ic && m.firstseg(c) == e && m.nseg(c) > 0) k = c;
        if (k == 0) break;
        const int count = std::min(m.nseg(k), MAX_SEGMENTS - e + 1);
        // Copying upwards from the lowest slot is needed because source and target overlap when
        // the block is longer than the hole; the target is always below the source, so no slot is
        // overwritten before it is read.
        for (int q = 0; q < count; ++q) copy_record(m.seg_int, m.seg_real, f + q, e + q);
        m.firstseg(k) = f;
        f += count;
        e += count;
    }
}

// Relies on the pool being packed, because the new block starts right after slots_in_use. With 198
// slots used, a capacity of 200 and n = 5, the block starts at 199, gets 2 segments and the count
// becomes 200. The slots are not cleared here.
void CRESEG(int ic, int n, MooringDat& m, int nlchar, int& slots_in_use, int capacity, int unit, int& status) {
    status = 0;
    if (ic == 0) return;
    capacity = std::clamp(capacity, 0, MAX_SEGMENTS);
    if (ic < 0 || ic > nlchar || ic > MAX_CHARACTERISTICS) {
        status = -1;
        unit_write(unit, X(12) + "*** ERROR IN ROUTINE CRESEG ***");
        unit_write(unit, X(9) + "INPUT PARAMETER OUT OF RANGE:  ICNEW = " + I(ic, 3));
        return;
    }
    if (n <= 0) {
        m.firstseg(ic) = 0;
        m.nseg(ic) = 0;
        return;
    }
    if (slots_in_use < 0 || slots_in_use > capacity) {
        status = -1;
        unit_write(unit, X(12) + "*** ERROR IN ROUTINE CRESEG ***");
        unit_write(unit, X(9) + "INPUT PARAMETER OUT OF RANGE:  NNSEG = " + I(slots_in_use, 3));
        return;
    }
    m.firstseg(ic) = slots_in_use + 1;
    if (slots_in_use + n > capacity) {
        unit_write(unit, X(5) + "*** WARNING ***, NOT POSSIBLE TO ALOCATE SPACE FOR " + I(n, 3) + "NEW SEGMENTS, ONLY " +
                             I(capacity - slots_in_use, 3) + " ARE ACCEPTED");
        n = capacity - slots_in_use;
    }
    m.nseg(ic) = n;
    slots_in_use += n;
}

void MODSEG(std::span<int> array, int np, int value, int unit, int& status) {
    status = 0;
    if (np < 1) {
        status = -1;
        unit_write(unit, X(5) + "** ERROR INPUT ***, NP MUST BE POSITIVE, NP = " + I(np, 5));
        unit_write(unit, X(12) + "*** ERROR IN ROUTINE MODSEG ***");
        return;
    }
    // The fill stops at the end of the array, so np = 10 on three entries sets three.
    std::fill_n(array.begin(), std::min<std::size_t>(static_cast<std::size_t>(np), array.size()), value);
}

// The largest total is only ever raised: going from 60 to 40 elements sets nnel to 40 and leaves
// max_elements at 60 or more.
void update_element_total(int ic, MooringDat& m, int& max_elements) {
    int total = 0;
    for (int j = 0; j < m.nseg(ic); ++j)
        if (slot_ok(m.firstseg(ic) + j)) total += m.nel(m.firstseg(ic) + j);
    m.nnel(ic) = total;
    max_elements = std::max(max_elements, total);
}

void segment_count(EditorDialogue& dialogue, int ic, MooringDat& m, int nlchar, int& slots_in_use,
                   int& max_elements) {
    // the free slots are counted with the present block still in use
    const int free = std::min(MAX_SEGMENTS - slots_in_use, MAX_SEGMENTS_PER_CHAR);
    // Keeps the question's range from being empty when no slot is free.
    const int most = std::max(free, 1);
    // With 6 segments and 4 free slots the count starts as 1, and accepting it counts as a change.
    int n = m.nseg(ic) >= 1 && m.nseg(ic) <= most ? m.nseg(ic) : 1;
    // At the end of the input nothing has been altered yet.
    if (dialogue.ask("Number of segments ", n, 1, most) < 0) return;
    // a new count makes a new block: its slots hold no values in force
    const bool fresh = n != m.nseg(ic);
    if (fresh) {
        int status = 0;
        DELSEG(ic, m, nlchar, slots_in_use, dialogue.screen(), status);
        CRESEG(ic, n, m, nlchar, slots_in_use, MAX_SEGMENTS, dialogue.screen(), status);
    }
    SegmentFlags all;
    all.ints.fill(1);
    all.reals.fill(1);
    // The loop runs to nseg as stored, since fewer slots than asked for may have been granted. A
    // break still leads to the totals and the flag, because earlier answers are already stored.
    for (int j = 1; j <= m.nseg(ic); ++j)
        if (MODSGD(dialogue, j, ic, all, m, MAX_BUOYS, fresh) < 0) break;
    update_element_total(ic, m, max_elements);
    m.ichmod(ic) = 1;
}

}  // namespace pelhor
