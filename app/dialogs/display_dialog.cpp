#include "dialogs/display_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "shell/option_entries.h"
#include "shell/program_state.h"

namespace altiq {

DisplayDialog::DisplayDialog(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
    setObjectName(QStringLiteral("UpdateTime"));
    setWindowTitle(QStringLiteral("Display Appearance"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* update_box = new QGroupBox(tr("Display Update"), this);
    auto* update_column = new QVBoxLayout(update_box);
    update_ = addRadioGroup(update_column, update_box,
                            {{"101", tr("&Normal - every 1/10 second")},
                             {"102", tr("&Slower - every second")},
                             {"103", tr("Only at &Completion")}});
    layout->addWidget(update_box);

    auto* playback_box = new QGroupBox(tr("Playback Speed"), this);
    auto* playback_column = new QVBoxLayout(playback_box);
    // The buttons are numbered by their PlaybackSpeed values.
    playback_ = new QButtonGroup(playback_box);
    const auto addPlayback = [&](const char* id, const QString& text, PlaybackSpeed speed) {
        QRadioButton* radio = makeRadio(id, text, playback_box);
        playback_->addButton(radio, speed);
        playback_column->addWidget(radio);
    };
    addPlayback("107", tr("R&eal time"), kPlaybackRealTime);
    addPlayback("108", tr("&2×"), kPlaybackTwice);
    addPlayback("109", tr("&5×"), kPlaybackFiveTimes);
    addPlayback("110", tr("1&0×"), kPlaybackTenTimes);
    addPlayback("111", tr("&As fast as possible"), kPlaybackAsFast);
    layout->addWidget(playback_box);

    full_screen_ = makeCheck("104", tr("Use &full screen size"), this);
    layout->addWidget(full_screen_);

    auto* placement_box = new QGroupBox(tr("Extra Data"), this);
    auto* placement_column = new QVBoxLayout(placement_box);
    placement_ = addRadioGroup(placement_column, placement_box,
                               {{"105", tr("to the &right")}, {"106", tr("&below main screen")}});
    layout->addWidget(placement_box);
    layout->addLayout(okCancelRow(this));

    const DisplayEntry entry = open_display(state.document);
    checkRadio(update_, entry.update_mode);
    full_screen_->setChecked(entry.full_screen);
    checkRadio(placement_, entry.data_below);
    checkRadio(playback_, entry.playback_speed);
}

void DisplayDialog::accept() {
    const DisplayEntry entry{update_->checkedId(), full_screen_->isChecked(),
                             placement_->checkedId(), playback_->checkedId()};
    QDialog::accept();
    apply_display(state_, entry, notifier_);
}

}  // namespace altiq
