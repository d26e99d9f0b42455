#pragma once

#include "data/GuestFieldReader.h"

#include <optional>

// What the guest-card check needs beyond the card itself.
struct OspiteCheckContext {
    bool inserting = false;        // the card is new
    bool arrivoNoSupOggi = false;  // the arrival may not lie after today
    bool arrivoNoPrec2MReg = true; // a new card's arrival may not lie two months back
    bool checkCamere = false;      // the occupied-rooms rule is on
    // CHECK_CAMERE_OCC of the facility's type, or nothing when the type names no row; asked
    // only when the occupied-rooms rule needs it.
    std::function<std::optional<int>()> facilityCheckCamereOcc;
};

// The faults of a guest card, one line each followed by CR LF, in the order of the rules;
// empty when the card may be stored. The reader gives the stored columns of the card and the
// nation names of its lookups.
QString OspiteCheckText(const GuestFieldReader& field, const OspiteCheckContext& context);
