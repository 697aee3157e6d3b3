#pragma once

#include <QObject>
#include <QSqlDatabase>

// The process-wide main data module: it owns the main connection, which is
// the default Qt SQL connection, so every helper that takes no connection
// works on it.
class TdmDosya : public QObject
{
    Q_OBJECT
public:
    explicit TdmDosya(bool debugMode, QObject *parent = nullptr);
    ~TdmDosya() override;

    QSqlDatabase mainConnection() const;
    bool sqlMonitorActive() const { return sqlMonitor_; }

private:
    bool sqlMonitor_;
};
