#include "dialogs/rocket_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dialog_parts.h"
#include "dialogs/number_edit.h"
#include "shell/program_state.h"
#include "shell/rocket_entry.h"

namespace altiq {

namespace {

struct StageIds {
    const char* simple;
    const char* complex;
    const char* cd;
    const char* cd_label;
    const char* range;
    const char* profile;
    const char* profile_file;
    const char* mach;
    const char* separation;
    const char* separation_label;
};

constexpr StageIds kStageIds[3] = {
    {"106", "107", "104", "", "501", "115", "116", "126", "112", "507"},
    {"108", "109", "118", "506", "502", "117", "122", "125", "113", "114"},
    {"110", "111", "119", "505", "503", "123", "124", "127", "", ""},
};

}  // namespace

RocketDialog::RocketDialog(ProgramState& state, Notifier& notifier, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
    setObjectName(QStringLiteral("NStageDlg"));
    setWindowTitle(QStringLiteral("General Rocket Data"));
    setModal(true);
    build();
    load();
}

void RocketDialog::build() {
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    name_ = named(new QLineEdit(this), "105");
    name_->setMaxLength(static_cast<int>(kRocketNameMax));
    name_->setMinimumWidth(320);
    QLabel* name_label = new QLabel(tr("Rocket &Name:"), this);
    name_label->setBuddy(name_);
    top->addWidget(name_label, 0, 0);
    top->addWidget(name_, 0, 1, 1, 3);

    auto* count_box = new QGroupBox(tr("Number of Stages"), this);
    auto* count_row = new QHBoxLayout(count_box);
    count_ = addRadioGroup(
        count_row, count_box,
        {{"101", tr("&1 Stage")}, {"102", tr("&2 Stages")}, {"103", tr("&3 Stages")}}, 1);
    connect(count_, &QButtonGroup::idClicked, this, [this](int id) { setStageCount(id); });

    auto* nose_box = new QGroupBox(tr("Nose Cone"), this);
    auto* nose_row = new QHBoxLayout(nose_box);
    sharp_ = makeRadio("120", tr("s&harp"), nose_box);
    round_ = makeRadio("121", tr("r&ound"), nose_box);
    nose_row->addWidget(sharp_);
    nose_row->addWidget(round_);
    top->addWidget(count_box, 1, 0, 1, 2);
    top->addWidget(nose_box, 1, 2, 1, 2);
    layout->addLayout(top);

    auto* stages_row = new QHBoxLayout;
    const QString titles[3] = {tr("Stage 1"), tr("Stage 2"), tr("Stage 3")};
    for (int s = 0; s < 3; ++s) {
        const StageIds& ids = kStageIds[s];
        StageControls& c = stages_[s];
        auto* box = new QGroupBox(titles[s], this);
        auto* grid = new QGridLayout(box);
        c.simple = makeRadio(ids.simple, tr("Simple"), box);
        c.complex = makeRadio(ids.complex, tr("Complex"), box);
        c.kind = new QButtonGroup(box);
        c.kind->addButton(c.simple, 0);
        c.kind->addButton(c.complex, 1);
        connect(c.kind, &QButtonGroup::idClicked, this, [this, s](int kind) { setKind(s, kind); });
        grid->addWidget(c.simple, 0, 0);
        grid->addWidget(c.complex, 0, 1);

        c.cd_label = makeLabel(ids.cd_label,
                               s == 0 ? tr("&Drag Coefficient:") : tr("Drag Coefficient:"), box);
        c.cd = new NumberEdit(ids.cd, NumberEdit::Kind::real, box);
        c.cd->setMaximumWidth(90);
        c.cd_label->setBuddy(c.cd);
        c.range = makeLabel(ids.range, QString(), box);
        c.range->setMinimumWidth(
            c.range->fontMetrics().horizontalAdvance(QStringLiteral("Stages 1+2+3")) + 4);
        grid->addWidget(c.cd_label, 1, 0);
        grid->addWidget(c.cd, 1, 1);
        grid->addWidget(c.range, 2, 1);

        c.profile = makeCheck(ids.profile, tr("Drag profile file"), box);
        c.profile_file = named(new QLineEdit(box), ids.profile_file);
        c.profile_file->setMaxLength(127);
        grid->addWidget(c.profile, 3, 0, 1, 2);
        grid->addWidget(c.profile_file, 4, 0, 1, 2);
        c.mach = makeCheck(ids.mach, tr("correct for mach effects (Korvalin)"), box);
        grid->addWidget(c.mach, 5, 0, 1, 2);

        if (s < 2) {
            c.separation_label = makeLabel(ids.separation_label, tr("stage separation delay"), box);
            c.separation = new NumberEdit(ids.separation, NumberEdit::Kind::real, box);
            c.separation->setMaximumWidth(90);
            c.separation_label->setBuddy(c.separation);
            grid->addWidget(c.separation_label, 6, 0);
            grid->addWidget(c.separation, 6, 1);
        }
        grid->setRowStretch(7, 1);
        stages_row->addWidget(box);
    }
    layout->addLayout(stages_row);
    layout->addLayout(okCancelRow(this));
}

void RocketDialog::load() {
    const RocketDataEntry entry = open_rocket(state_.document);
    stage_count_ = entry.stage_count;
    kinds_ = entry.complex;

    checkRadio(count_, stage_count_);
    (entry.nose_sharp ? sharp_ : round_)->setChecked(true);
    (kinds_[0] == 1 ? stages_[0].complex : stages_[0].simple)->setChecked(true);

    for (int s = 0; s < 3; ++s) {
        StageControls& c = stages_[s];
        const StageDragEntry& drag = entry.drag[s];
        openNumber(c.cd, drag.cd);
        if (c.separation != nullptr) openNumber(c.separation, entry.separation_delay[s]);
        c.profile->setChecked(drag.drag_profile_used);
        c.profile_file->setText(qtext(drag.drag_profile_file));
        c.mach->setChecked(drag.mach_correct);
        if (s > 0) updateStageControls(s);
    }
    stages_[0].range->setText(qtext(stage_range_labels(stage_count_)[0]));
    name_->setText(qtext(entry.name));
    stages_[0].cd->setFocus();
    stages_[0].cd->selectAll();
}

void RocketDialog::setStageCount(int count) {
    stage_count_ = count;
    updateStageControls(1);
    updateStageControls(2);
}

void RocketDialog::updateStageControls(int stage) {
    StageControls& c = stages_[stage];
    StageControls& below = stages_[stage - 1];
    const bool in_use = stage < stage_count_;
    for (QWidget* w : {static_cast<QWidget*>(c.simple), static_cast<QWidget*>(c.complex),
                       static_cast<QWidget*>(c.cd_label), static_cast<QWidget*>(c.range),
                       static_cast<QWidget*>(c.cd), static_cast<QWidget*>(below.separation_label),
                       static_cast<QWidget*>(below.separation), static_cast<QWidget*>(c.profile),
                       static_cast<QWidget*>(c.profile_file), static_cast<QWidget*>(c.mach)}) {
        w->setEnabled(in_use);
    }
    // An unused stage shows neither kind checked.
    c.kind->setExclusive(false);
    c.simple->setChecked(in_use && kinds_[stage] == 0);
    c.complex->setChecked(in_use && kinds_[stage] == 1);
    c.kind->setExclusive(true);
    if (stage == 2) {
        const auto labels = stage_range_labels(stage_count_);
        for (int s = 0; s < 3; ++s) stages_[s].range->setText(qtext(labels[s]));
    }
}

void RocketDialog::setKind(int stage, int kind) {
    kinds_[stage] = kind;
    stages_[stage].profile->setEnabled(kind == 1);
}

void RocketDialog::accept() {
    RocketDataEntry entry;
    entry.name = name_->text().toStdString();
    entry.stage_count = stage_count_;
    entry.nose_sharp = sharp_->isChecked();
    entry.complex = kinds_;
    for (int s = 0; s < 3; ++s) {
        const StageControls& c = stages_[s];
        entry.drag[s].cd = readNumber(c.cd);
        entry.drag[s].drag_profile_used = c.profile->isChecked();
        entry.drag[s].drag_profile_file = c.profile_file->text().toStdString();
        entry.drag[s].mach_correct = c.mach->isChecked();
        if (c.separation != nullptr) entry.separation_delay[s] = readNumber(c.separation);
    }
    const EntryProblem problem = rocket_entry_problem(entry);
    const StageControls& named = stages_[static_cast<size_t>(std::clamp(problem.index, 0, 2))];
    if (refuseValue(notifier_, this, problem,
                    problem.field == EntryField::cd ? named.cd : named.separation)) {
        return;
    }
    // A profile that cannot be read is not taken: its box is unticked and the name stays to be
    // mended.
    const EntryProblem profile = drag_profile_problem(entry, state_.session.paths.registered_path);
    StageControls& unread = stages_[static_cast<size_t>(std::clamp(profile.index, 0, 2))];
    if (!profile.message.empty()) unread.profile->setChecked(false);
    if (refuseValue(notifier_, this, profile, unread.profile_file)) return;
    QDialog::accept();
    apply_rocket(state_, entry, notifier_);
}

}  // namespace altiq
