#include "dialogs/korvalin_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/notifier.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/number_edit.h"
#include "shell/program_state.h"
#include "shell/run_control.h"

namespace altiq {

namespace {

// Shows the wait cursor while a search runs and takes it away before any message.
class WaitCursorNotifier : public Notifier {
  public:
    explicit WaitCursorNotifier(Notifier& inner) : inner_(inner) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursorNotifier() override { stop(); }
    WaitCursorNotifier(const WaitCursorNotifier&) = delete;
    WaitCursorNotifier& operator=(const WaitCursorNotifier&) = delete;

    void warn(const std::string& caption, const std::string& text) override {
        stop();
        inner_.warn(caption, text);
    }
    void inform(const std::string& caption, const std::string& text) override {
        stop();
        inner_.inform(caption, text);
    }
    bool ask(const std::string& caption, const std::string& text) override {
        stop();
        return inner_.ask(caption, text);
    }

  private:
    void stop() {
        if (waiting_) QApplication::restoreOverrideCursor();
        waiting_ = false;
    }

    Notifier& inner_;
    bool waiting_ = true;
};

}  // namespace

KorvalinDialog::KorvalinDialog(ProgramState& state, Notifier& notifier,
                               std::function<bool()> flight_in_progress, QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      flight_in_progress_(std::move(flight_in_progress)),
      entry_(open_korvalin(state.document, state.session.korvalin_tools)) {
    setObjectName(QStringLiteral("Korvalin"));
    setWindowTitle(QStringLiteral("Korvalin Options"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* mass_box = new QGroupBox(tr("Calculate optimal mass"), this);
    auto* mass_row = new QHBoxLayout(mass_box);
    QPushButton* calc = makeButton("103", tr("C&alc"), mass_box);
    update_ = makeCheck("102", tr("&Update rocket data with optimal mass"), mass_box);
    mass_row->addWidget(calc);
    mass_row->addWidget(update_);
    mass_row->addStretch(1);
    layout->addWidget(mass_box);

    auto* mach_box = new QGroupBox(tr("Korvalin Mach Transition"), this);
    auto* mach_row = new QHBoxLayout(mach_box);
    // Numbered by the transition's tenths of Mach.
    transition_ =
        addRadioGroup(mach_row, mach_box, {{"107", tr("mach 0.&8")}, {"108", tr("mach 0.&9")}}, 8);
    mach_row->addStretch(1);
    layout->addWidget(mach_box);

    auto* track_box = new QGroupBox(tr("Backtracking to \"tune\" CD"), this);
    auto* track_grid = new QGridLayout(track_box);
    QPushButton* backtrack = makeButton("113", tr("&BackTrack"), track_box);
    track_grid->addWidget(backtrack, 0, 0);
    temporal_ = makeRadio("104", tr("&Temporal, ascent time to apogee:"), track_box);
    optical_ = makeRadio("105", tr("O&ptical, observed altitude (AGL):"), track_box);
    auto* modes = new QButtonGroup(this);
    modes->addButton(temporal_, kSearchTime);
    modes->addButton(optical_, kSearchAltitude);
    time_ = new NumberEdit("106", NumberEdit::Kind::real, track_box);
    altitude_ = new NumberEdit("109", NumberEdit::Kind::real, track_box);
    for (NumberEdit* edit : {time_, altitude_}) {
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("000000.000 ft.")) + 12);
    }
    track_grid->addWidget(temporal_, 1, 0);
    track_grid->addWidget(time_, 1, 1);
    track_grid->addWidget(new QLabel(tr("sec"), track_box), 1, 2);
    track_grid->addWidget(optical_, 2, 0);
    track_grid->addWidget(altitude_, 2, 1);
    auto* stage_row = new QHBoxLayout;
    stage_row->addWidget(new QLabel(tr("Stage"), track_box));
    stage_ = addRadioGroup(stage_row, track_box,
                           {{"110", tr("&First")}, {"111", tr("&Second")}, {"112", tr("T&hird")}});
    stage_row->addStretch(1);
    track_grid->addLayout(stage_row, 3, 0, 1, 3);
    layout->addWidget(track_box);

    auto* air_box = new QGroupBox(tr("Korvalin Atmosphere"), this);
    auto* air_column = new QVBoxLayout(air_box);
    constant_density_ = makeCheck("114", tr("&Constant atmospheric denisity (rho)"), air_box);
    air_column->addWidget(constant_density_);
    layout->addWidget(air_box);
    report_ = makeCheck("115", tr("Te&xt output in Korvalin format"), this);
    continue_ = makeCheck("116", tr("Continue flight thru delays"), this);
    continue_->setEnabled(false);
    layout->addWidget(report_);
    layout->addWidget(continue_);
    layout->addLayout(okCancelRow(this));

    update_->setChecked(entry_.update_with_optimal_mass);
    checkRadio(transition_, entry_.mach_transition);
    checkRadio(stage_, entry_.backtrack_stage);
    stage_->button(1)->setEnabled(entry_.stage_count > 1);
    stage_->button(2)->setEnabled(entry_.stage_count > 2);
    openNumber(time_, entry_.target_time);
    openNumber(altitude_, entry_.target_altitude);
    (entry_.backtrack_mode == kSearchAltitude ? optical_ : temporal_)->setChecked(true);
    constant_density_->setChecked(entry_.constant_density);
    report_->setChecked(entry_.korvalin_report);
    continue_->setChecked(entry_.continue_through_delays);

    connect(modes, &QButtonGroup::idClicked, this, [this](int mode) {
        entry_.backtrack_mode = mode;
        time_->setEnabled(mode == kSearchTime);
        altitude_->setEnabled(mode == kSearchAltitude);
    });
    connect(calc, &QPushButton::clicked, this, [this] { finish(KorvalinAction::calc); });
    connect(backtrack, &QPushButton::clicked, this, [this] { finish(KorvalinAction::backtrack); });
    calc->setFocus();
}

void KorvalinDialog::accept() {
    finish(KorvalinAction::ok);
}

KorvalinEntry KorvalinDialog::read() const {
    KorvalinEntry entry = entry_;
    entry.update_with_optimal_mass = update_->isChecked();
    entry.mach_transition = transition_->checkedId();
    entry.backtrack_stage = stage_->checkedId();
    entry.target_time = readNumber(time_);
    entry.target_altitude = readNumber(altitude_);
    entry.constant_density = constant_density_->isChecked();
    entry.korvalin_report = report_->isChecked();
    entry.continue_through_delays = continue_->isChecked();
    return entry;
}

void KorvalinDialog::finish(KorvalinAction action) {
    const KorvalinEntry entry = read();
    const EntryProblem problem = korvalin_entry_problem(entry, state_.document.settings.units);
    if (refuseValue(notifier_, this, problem,
                    problem.field == EntryField::target_time ? time_ : altitude_)) {
        return;
    }
    QDialog::accept();
    const bool in_progress =
        flight_in_progress_ ? flight_in_progress_() : state_.flight.run.run_state != RunState::idle;
    if (action == KorvalinAction::ok) {
        apply_korvalin(state_, entry, action, in_progress, notifier_);
    } else {
        WaitCursorNotifier waiting(notifier_);
        apply_korvalin(state_, entry, action, in_progress, waiting);
    }
}

}  // namespace altiq
