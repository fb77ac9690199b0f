// The data dialogs a test opens by kind, each on stage 1 where it edits a stage.
#pragma once

#include <QDialog>
#include <memory>

#include "dialogs/complex_stage_dialog.h"
#include "dialogs/environment_dialog.h"
#include "dialogs/korvalin_dialog.h"
#include "dialogs/rocket_dialog.h"
#include "dialogs/stage_dialog.h"
#include "dialogs/tracking_dialog.h"

namespace altiq::testing {

// Builds a data dialog from a kind number, so that a test can loop over the kinds. The enumerators
// count from 0 and kDialogKinds, standing last, is their number, so a new kind goes before it.
// openDialog() returns a dialog without a parent, owned by the caller.
enum DialogKind { kRocket, kStage, kComplex, kEnvironment, kKorvalin, kTracking, kDialogKinds };

inline std::unique_ptr<QDialog> openDialog(int kind, ProgramState& state, Notifier& notifier) {
    switch (kind) {
        case kRocket:
            return std::make_unique<RocketDialog>(state, notifier, nullptr);
        case kStage:
            return std::make_unique<StageDialog>(state, notifier, 0, nullptr, nullptr);
        case kComplex:
            return std::make_unique<ComplexStageDialog>(state, notifier, 0, nullptr, nullptr);
        case kEnvironment:
            return std::make_unique<EnvironmentDialog>(state, notifier, nullptr);
        case kKorvalin:
            return std::make_unique<KorvalinDialog>(state, notifier, nullptr, nullptr);
        // Takes kTracking and every value without a case of its own, so a new kind needs its case
        // above.
        default:
            return std::make_unique<TrackingDialog>(state, notifier, nullptr);
    }
}

}  // namespace altiq::testing
