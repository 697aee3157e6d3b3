#pragma once

#include "MergeSource.h"
#include "ReportDataSets.h"
#include "RtfMerge.h"
#include "TemplateFunctions.h"

#include <QHash>
#include <QVariantMap>

#include <memory>

// The slots of a print as the report engine fills them, with the template
// functions it runs: merges a screen's template in a test without printing.
// Fill the slots (SelectReportDataSets) before making it.
class SlotMergeEnvironment : public MergeEnvironment
{
public:
    explicit SlotMergeEnvironment(const QList<int> &listed) : listed_(listed)
    {
        for (int slot : listed)
            if (QObject *dataSet = ReportDataSet(slot))
                sources_.insert(slot, std::shared_ptr<MergeSource>(MergeSourceFor(dataSet)));
    }
    bool variable(const QString &name, QVariant &value) const override
    {
        value = variables_.value(name);
        return variables_.contains(name);
    }
    void setVariable(const QString &name, const QVariant &value) override
    {
        variables_.insert(name, value);
    }
    const MergeSource *dataSet(int slot) const override { return sources_.value(slot).get(); }
    bool slotListed(int slot) const override { return listed_.contains(slot); }
    bool callFunction(const QString &name, QList<MergeArgument> &arguments,
                      QVariant &result) override
    {
        return CallTemplateFunction(
            name, arguments, {}, [this](const QString &n, const QVariant &v) { setVariable(n, v); },
            result);
    }

private:
    QList<int> listed_;
    QHash<int, std::shared_ptr<MergeSource>> sources_;
    QVariantMap variables_;
};
