/*
 * Lets the screen tests run modal windows without a person at the keyboard. A test queues
 * functions in the order the dialogs will open, then triggers an action; the installed runner
 * hands each opening dialog to the next function and returns the dialog's result. Helpers build a
 * loaded screen, list its tabs and record what it prints. Teardown fails the test if a queued
 * function was not used.
 */
#pragma once

#include "OpenSupplementary.h"
#include "ReportCall.h"
#include "SupplementaryHooks.h"
#include "SupplementaryTestSupport.h"
#include "TFrmEkUygulamalar.h"

#include <QAction>
#include <QDialog>
#include <QQueue>
#include <QTabWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Plays the user in the screen and its dialogs, one step per modal window.
class SupplementaryScreen : public SupplementaryFixture
{
protected:
    using Step = std::function<void(QDialog &)>;

    void SetUp() override
    {
        SupplementaryFixture::SetUp();
        // The step is taken off the queue before it runs, so it may itself queue a step for a
        // dialog that it opens. A dialog with no step waiting fails the test by its object name,
        // and its current result is returned.
        SetSupplementaryModalRunner([this](QDialog &dialog) {
            EXPECT_FALSE(steps.isEmpty()) << dialog.objectName().toStdString();
            if (!steps.isEmpty())
                steps.dequeue()(dialog);
            return int(dialog.result());
        });
    }

    void TearDown() override
    {
        // The runner captures this fixture, so it is removed before the fixture goes away.
        // Leftover steps mean that an expected dialog did not open.
        SetSupplementaryModalRunner({});
        CloseSupplementary();
        EXPECT_TRUE(steps.isEmpty());
        SupplementaryFixture::TearDown();
    }

    std::unique_ptr<TFrmEkUygulamalar> screen(int page = -1)
    {
        auto form = std::make_unique<TFrmEkUygulamalar>();
        form->load(payment, page);
        return form;
    }

    // Prints the screen's tab through a report engine that only notes the
    // form keys it is asked for.
    static QStringList printedKeys(TFrmEkUygulamalar &form)
    {
        QStringList printed;
        // The engine holds a reference to the local list, so it has to be replaced before this
        // function returns.
        SetReportEngine(
            {[&](const QString &formKey, bool) { printed << formKey; }, [] { return false; }});
        form.AcYazdir->trigger();
        SetReportEngine({});
        return printed;
    }

    // A visible but disabled tab gets "(kapalı)" appended, so one list comparison covers both
    // states.
    static QStringList visibleTabs(const TFrmEkUygulamalar &form)
    {
        QStringList tabs;
        for (int i = 0; i < form.PC->count(); ++i)
            if (form.PC->isTabVisible(i))
                tabs << form.PC->tabText(i) +
                            (form.PC->isTabEnabled(i) ? QString() : QStringLiteral("(kapalı)"));
        return tabs;
    }

    void addOfficial(const QString &name, const QString &title)
    {
        sql(QStringLiteral("INSERT INTO KURUMPERS (PERSADI, UNVAN) VALUES (:n, :u)"),
            {{QStringLiteral(":n"), name}, {QStringLiteral(":u"), title}});
    }

    QQueue<Step> steps;
};
