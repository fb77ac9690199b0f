// The Components and Stability dialog driven through its widgets: the fields typed reach the
// configuration file and come back, the side view follows the typing with its CG and CP marks
// where the stability figures put them, and a field outside its range keeps the dialog open.
#include "dialogs/components_dialog.h"

#include <QComboBox>
#include <QtTest>
#include <algorithm>
#include <climits>

#include "dialog_test_support.h"
#include "display/recording_surface.h"
#include "shell/rocket_config_load.h"
#include "stability/stability.h"

using namespace altiq;
using namespace altiq::testing;

namespace {

// A typical set for the default rocket: an ogive nose, a tube and three swept fins flush with
// the aft end.
void typeTypicalParts(QDialog* d) {
    click(d, "301");
    control<QComboBox>(d, "302")->setCurrentIndex(static_cast<int>(NoseShape::ogive));
    type(d, "303", "0.10");
    type(d, "304", "0.40");
    click(d, "310");
    type(d, "311", "3");
    type(d, "312", "0.07");
    type(d, "313", "0.035");
    type(d, "314", "0.05");
    type(d, "315", "0.03");
    type(d, "316", "0.07");
    type(d, "317", "0.003");
}

// The middle of the horizontal line drawn with `pen` across the axis at `axis_y`, the longest
// such line (the CG's diameter, the CP dot's middle stroke); INT_MIN when none is drawn.
int markAt(const RecordingSurface& s, Pen pen, int axis_y) {
    int best = -1;
    int middle = INT_MIN;
    for (const RecordedCall& c : s.calls) {
        if (c.call != SurfaceCall::line_to || c.pen != pen || c.y != axis_y || c.y2 != axis_y)
            continue;
        if (std::abs(c.x - c.x2) > best) {
            best = std::abs(c.x - c.x2);
            middle = (c.x + c.x2) / 2;
        }
    }
    return middle;
}

struct Outline {
    int nose_x = INT_MAX;
    int aft_x = INT_MIN;
};

// The outline's extent along the axis: the nose tip and the aft end.
Outline outlineOf(const RecordingSurface& s) {
    Outline o;
    for (const RecordedCall& c : s.calls) {
        if (c.call != SurfaceCall::line_to || c.pen != Pen::plain) continue;
        o.nose_x = std::min({o.nose_x, c.x, c.x2});
        o.aft_x = std::max({o.aft_x, c.x, c.x2});
    }
    return o;
}

bool drewText(const RecordingSurface& s, const std::string& text) {
    return std::any_of(s.calls.begin(), s.calls.end(), [&](const RecordedCall& c) {
        return c.call == SurfaceCall::text_out && c.text.find(text) != std::string::npos;
    });
}

}  // namespace

class ComponentsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void fieldsRoundTripThroughTheConfigurationFile() {
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        {
            ComponentsDialog d(state, notifier, 0, nullptr);
            showDialog(d);
            typeTypicalParts(&d);
            click(&d, "305");
            control<QComboBox>(&d, "306")->setCurrentIndex(1);
            type(&d, "307",
                 format("%.4f", state.document.rocket.stages[0].diameter * 0.0254).c_str());
            type(&d, "308", "0.02");
            type(&d, "309", "0.015");
            type(&d, "318", "0.31");
            type(&d, "319", "0.0021");
            type(&d, "320", "0.005");
            QTest::mouseClick(control<QAbstractButton>(&d, "1"), Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(notifier.texts(), std::vector<std::string>{});

        QTemporaryDir dir;
        const std::string path = dir.filePath("parts.tvr").toStdString();
        QVERIFY(save_rocket_config(path, state.document.rocket, state.document.korvalin,
                                   state.document.recovery, state.catalogues.motors, notifier));
        ProgramState loaded;
        startWithCatalogue(loaded);
        QCOMPARE(load_rocket_config(loaded, path, 0, notifier), ConfigLoadResult::loaded);
        ComponentsDialog again(loaded, notifier, 0, nullptr);
        showDialog(again);
        QVERIFY(control<QAbstractButton>(&again, "301")->isChecked());
        QCOMPARE(control<QComboBox>(&again, "302")->currentIndex(),
                 static_cast<int>(NoseShape::ogive));
        QVERIFY(control<QAbstractButton>(&again, "305")->isChecked());
        QCOMPARE(control<QComboBox>(&again, "306")->currentIndex(), 1);
        QVERIFY(control<QAbstractButton>(&again, "310")->isChecked());
        const std::pair<const char*, const char*> fields[] = {
            {"303", "0.1000"},   {"304", "0.4000"}, {"308", "0.0200"}, {"309", "0.0150"},
            {"311", "3"},        {"312", "0.0700"}, {"313", "0.0350"}, {"314", "0.0500"},
            {"315", "0.0300"},   {"316", "0.0700"}, {"317", "0.0030"}, {"318", "0.3100"},
            {"319", "0.002100"}, {"320", "0.0050"}};
        for (const auto& [id, shown] : fields) {
            QVERIFY2(text(&again, id) == QLatin1String(shown),
                     qPrintable(QString("%1: %2").arg(id, text(&again, id))));
        }
        // Nothing was changed: OK stores the same parts.
        const StageComponents before = loaded.document.rocket.stages[0].components;
        QTest::mouseClick(control<QAbstractButton>(&again, "1"), Qt::LeftButton);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QVERIFY(loaded.document.rocket.stages[0].components == before);
        QVERIFY(before == state.document.rocket.stages[0].components);
    }

    void theSideViewFollowsTheTypingWithItsMarksAtTheFigures() {
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        ComponentsDialog d(state, notifier, 0, nullptr);
        showDialog(d);
        typeTypicalParts(&d);
        RocketSideView* view = d.sideView();

        // Marks as fractions of the drawn length, against the stability figures.
        auto check = [&](double* cp_fraction) {
            RecordingSurface surface;
            const SideViewMarks marks = view->paintOn(surface, view->box());
            QVERIFY(marks.drawn);
            const StabilityReport report =
                assess_stability(view->rocket(), state.catalogues.motors);
            const StackStability& stack = report.stacks[0];
            QVERIFY(stack.computed && stack.aero.has_cp);
            const Outline o = outlineOf(surface);
            const double drawn = o.aft_x - o.nose_x;
            QVERIFY(drawn > 0);
            const int cg_x = markAt(surface, Pen::blue, marks.axis_y);
            const int cp_x = markAt(surface, Pen::red, marks.axis_y);
            QVERIFY(cg_x != INT_MIN && cp_x != INT_MIN);
            // One logical unit of rounding at each end.
            QVERIFY2(std::abs((cg_x - o.nose_x) - stack.loaded.cg / stack.length * drawn) <= 2,
                     qPrintable(QString("CG at %1 of %2").arg(cg_x - o.nose_x).arg(drawn)));
            QVERIFY2(std::abs((cp_x - o.nose_x) - stack.aero.cp / stack.length * drawn) <= 2,
                     qPrintable(QString("CP at %1 of %2").arg(cp_x - o.nose_x).arg(drawn)));
            QVERIFY(drewText(surface, format("Margin %.2f cal", stack.margin_loaded)));
            *cp_fraction = (cp_x - o.nose_x) / drawn;
        };
        double before = 0;
        check(&before);
        // Larger fins pull the CP aft, and the drawing follows before OK.
        type(&d, "314", "0.09");
        double after = 0;
        check(&after);
        QVERIFY2(after > before + 0.02, qPrintable(QString("%1 -> %2").arg(before).arg(after)));
        QVERIFY(!state.document.rocket.stages[0].components.fins.present);
    }

    void aFieldOutsideItsRangeIsNamedAndKeepsTheDialogOpen() {
        ProgramState state;
        startWithCatalogue(state);
        RecordingNotifier notifier;
        const std::string before = savedFiles(state);
        ComponentsDialog d(state, notifier, 0, nullptr);
        showDialog(d);
        typeTypicalParts(&d);
        type(&d, "311", "100");
        QTest::mouseClick(control<QAbstractButton>(&d, "1"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(notifier.messages.size(), size_t{1});
        QCOMPARE(notifier.messages[0].caption, std::string(kComponentsCaption));
        const std::string& message = notifier.messages[0].text;
        QVERIFY2(message.find("Stage 1 fin count") != std::string::npos &&
                     message.find('8') != std::string::npos,
                 message.c_str());
        QCOMPARE(savedFiles(state), before);
        // Put right, OK stores the parts and closes.
        type(&d, "311", "4");
        QTest::mouseClick(control<QAbstractButton>(&d, "1"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(state.document.rocket.stages[0].components.fins.count, 4);
    }

    void eachStageInUseHasItsOwnParts() {
        ProgramState state;
        startWithCatalogue(state);
        state.document.rocket.stage_count = 2;
        RecordingNotifier notifier;
        ComponentsDialog d(state, notifier, 0, nullptr);
        showDialog(d);
        auto* chooser = control<QComboBox>(&d, "300");
        QCOMPARE(chooser->count(), 2);
        // Stage 1 is the booster: the nose belongs to the top stage.
        QVERIFY(!control<QWidget>(&d, "301")->isEnabled());
        type(&d, "304", "0.30");
        chooser->setCurrentIndex(1);
        QVERIFY(control<QWidget>(&d, "301")->isEnabled());
        QCOMPARE(text(&d, "304"), QString());
        type(&d, "304", "0.25");
        chooser->setCurrentIndex(0);
        QCOMPARE(text(&d, "304"), QStringLiteral("0.30"));
        QTest::mouseClick(control<QAbstractButton>(&d, "1"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(state.document.rocket.stages[0].components.body_length, 0.30);
        QCOMPARE(state.document.rocket.stages[1].components.body_length, 0.25);
    }
};

QTEST_MAIN(ComponentsDialogTest)
#include "components_dialog_test.moc"
