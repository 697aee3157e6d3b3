/*
 * Hands RecomputePayment a set of recording callbacks and checks the exact sequence they ran in.
 * Each test sets up a Recorder with the screens that exist and the one asked for, runs the
 * recompute with or without price difference, then compares the call list and the warnings that
 * ScriptedDialogs collected. The callbacks capture the Recorder's address, so it must stay alive
 * and in place while its steps are in use.
 */
#include "PaymentRecompute.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Steps that write down the order they ran in; the price-difference screens
// the program "has" are listed in `built`.
struct Recorder
{
    QStringList calls;
    QStringList built;
    QString opener = QStringLiteral("ShowFiyatFarkiHizmet_3");
    bool withCovers = true;

    PaymentRecomputeSteps steps()
    {
        PaymentRecomputeSteps s;
        s.worksDone = [this] { calls << QStringLiteral("works"); };
        s.priceDifferenceOpener = [this] { return opener; };
        // False tells the recompute that no such screen exists. The name is recorded only after
        // that check, so the call list holds just the screens that really ran.
        s.runPriceDifference = [this](const QString &name) {
            if (!built.contains(name))
                return false;
            calls << name;
            return true;
        };
        s.closePriceDifferenceScreens = [this] { calls << QStringLiteral("closeFF"); };
        if (withCovers)
            s.covers = [this] { calls << QStringLiteral("covers"); };
        s.stepProgress = [this] { calls << QStringLiteral("step"); };
        return s;
    }
};

TEST(PaymentRecompute, RunsWorksDonePriceDifferenceAndCoversInOrder)
{
    ScriptedDialogs dialogs;
    Recorder r;
    r.built = {QStringLiteral("ShowFiyatFarkiHizmet_3")};
    RecomputePayment(r.steps(), true);
    EXPECT_EQ(r.calls, QStringList({"works", "step", "ShowFiyatFarkiHizmet_3", "closeFF", "step",
                                    "covers", "step"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(PaymentRecompute, FileWithoutPriceDifferenceRunsWorksDoneAndCoversOnly)
{
    ScriptedDialogs dialogs;
    Recorder r;
    r.built = {r.opener};
    RecomputePayment(r.steps(), false);
    // The progress still moves three times: the skipped price difference counts as a stage, so two
    // "step" entries stand side by side and closeFF is absent.
    EXPECT_EQ(r.calls, QStringList({"works", "step", "step", "covers", "step"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(PaymentRecompute, MissingStepsAreSkippedWithAWarningNamingThem)
{
    ScriptedDialogs dialogs;
    Recorder r;
    r.opener = QStringLiteral("ShowFiyatFarkiMal_2a");
    r.withCovers = false;
    RecomputePayment(r.steps(), true);
    // closeFF runs even though the screen was not found, and the missing covers still take their
    // progress step.
    EXPECT_EQ(r.calls, QStringList({"works", "step", "closeFF", "step", "step"}));
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Hakedişin fiyat farkı yeniden hesaplanmadı: "
                                          "\"ShowFiyatFarkiMal_2a\" fiyat farkı ekranı bu sürümde "
                                          "yok."),
                           MissingCoversText()}));
}

TEST(PaymentRecompute, NoScreenChosenMeansNoPriceDifferenceRunAndNoWarning)
{
    ScriptedDialogs dialogs;
    Recorder r;
    // The list of built screens is empty here too, so trying to run one would fail. The lack of a
    // warning is what tells "none chosen" from "not found".
    r.opener.clear();
    RecomputePayment(r.steps(), true);
    EXPECT_EQ(r.calls, QStringList({"works", "step", "closeFF", "step", "covers", "step"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
