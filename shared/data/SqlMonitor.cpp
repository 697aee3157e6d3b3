/*
 * Builds the log text of a statement and its parameters, masking passwords, and writes it to the
 * lcSql category.
 */
#include "SqlMonitor.h"

#include "Decimal.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcSql, "veldan.sql", QtInfoMsg)

namespace {

bool isSecretName(const QString &name)
{
    static const QStringList secretWords = {
        QStringLiteral("PASS"),  QStringLiteral("SIFRE"), QStringLiteral("ŞIFRE"),
        QStringLiteral("SİFRE"), QStringLiteral("ŞİFRE"), QStringLiteral("PAROLA"),
    };
    for (const QString &word : secretWords)
        if (name.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

QString shownValue(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    // Binary data is shown by its size alone.
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return QStringLiteral("<%1 bayt>").arg(value.toByteArray().size());
    return value.toString();
}

} // namespace

QString sqlMonitorText(const QString &sql, const QVariantMap &params)
{
    // Doubled quotes belong to the literal: PASSWORD 'it''s' becomes PASSWORD '***', with the
    // keyword and spacing kept by the first group.
    static const QRegularExpression passwordLiteral(QStringLiteral("(PASSWORD\\s+)'(?:[^']|'')*'"),
                                                    QRegularExpression::CaseInsensitiveOption);
    QString text = QString(sql).replace(passwordLiteral, QStringLiteral("\\1'***'"));
    for (auto it = params.begin(); it != params.end(); ++it)
        text += QStringLiteral("\n  %1 = %2")
                    .arg(it.key(),
                         isSecretName(it.key()) ? QStringLiteral("***") : shownValue(it.value()));
    return text;
}

void logStatement(const QString &sql, const QVariantMap &params)
{
    // Tested first so that the text is not built while the monitor is off.
    if (lcSql().isDebugEnabled())
        qCDebug(lcSql).noquote() << sqlMonitorText(sql, params);
}
