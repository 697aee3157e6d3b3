/*
 * Opens a PostgreSQL server to other computers, in its own settings and in the firewall of the
 * machine. NetworkAccessLines() builds the pg_hba.conf rules, which EnableNetworkAccess() adds to
 * the server's file and ShowNetworkAccessLines() displays for a server elsewhere.
 * AddFirewallRules() works apart from these, with ufw or firewalld. Database and file errors throw
 * AppError, while firewall failures are collected by subnet and end in a warning that names the
 * rules to add by hand.
 */
#include "NetworkAccess.h"

#include "AppError.h"
#include "Dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace ServerSetup {

namespace {

// A name in the authentication file; quotes keep it from being read as a
// keyword, and a name that could break the line is refused.
QString hbaName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('\n')) ||
        name.contains(QLatin1Char('\r')))
        throw AppError(QStringLiteral("Geçersiz ad: ") + name);
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// For comparison only: a rule that someone aligned with tabs or extra blanks equals the generated
// one and is not added twice.
QString normalised(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.trimmed().replace(blanks, QStringLiteral(" "));
}

// SHOW gives one row with one column, so the first value is the whole answer.
QString scalar(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        throw AppError(query.lastError().text());
    return query.value(0).toString();
}

// Appends the lines the file lacks; true when it wrote any.
bool addMissingLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw AppError(path + QStringLiteral(" açılamadı: ") + file.errorString());
    const QString content = QString::fromUtf8(file.readAll());
    QSet<QString> present;
    for (const QString &line : content.split(QLatin1Char('\n')))
        present.insert(normalised(line));
    QByteArray added;
    // Without this the first new rule would be glued to an unfinished last line.
    if (!content.isEmpty() && !content.endsWith(QLatin1Char('\n')))
        added += '\n';
    bool any = false;
    for (const QString &line : lines) {
        if (present.contains(normalised(line)))
            continue;
        // The server takes the first rule that matches, so a line added at the end leaves the
        // rules above it in force.
        added += line.toUtf8() + '\n';
        any = true;
    }
    // Written in place, so the server's own file keeps its owner.
    if (any && (!file.seek(file.size()) || file.write(added) != added.size() || !file.flush()))
        throw AppError(path + QStringLiteral(" yazılamadı: ") + file.errorString());
    return any;
}

QString ruleText(int port, const QString &subnet)
{
    return QStringLiteral("gelen TCP %1, kaynak %2").arg(port).arg(subnet);
}

// The rule is tied to IPv4, so the subnet has to be an IPv4 one.
QString firewalldRule(int port, const QString &subnet)
{
    return QStringLiteral("rule family=\"ipv4\" source address=\"%1\" port port=\"%2\" "
                          "protocol=\"tcp\" accept")
        .arg(subnet)
        .arg(port);
}

} // namespace

// One line for each subnet; for database Veldan1 and role vuveraredar1 it starts with host
// "Veldan1" "vuveraredar1". No subnets give no lines.
QStringList NetworkAccessLines(const NetworkAccessRequest &request)
{
    QStringList lines;
    for (const QString &subnet : request.subnets)
        lines << QStringLiteral("host %1 %2 %3 scram-sha-256")
                     .arg(hbaName(request.database), hbaName(request.role), subnet);
    return lines;
}

bool EnableNetworkAccess(const ServerHost &host, const ClusterInfo &cluster, QSqlDatabase &admin,
                         const NetworkAccessRequest &request)
{
    bool changed = false;
    if (scalar(admin, QStringLiteral("SHOW listen_addresses")) != QLatin1String("*")) {
        // ALTER SYSTEM only stores the value; listen_addresses takes effect when the server
        // starts, hence the restart at the end.
        QSqlQuery query(admin);
        if (!query.exec(QStringLiteral("ALTER SYSTEM SET listen_addresses = '*'")))
            throw AppError(query.lastError().text());
        changed = true;
    }
    // The server is asked for the path, since hba_file may lie outside the data folder.
    if (addMissingLines(scalar(admin, QStringLiteral("SHOW hba_file")),
                        NetworkAccessLines(request)))
        changed = true;
    // When nothing was written the server keeps running and its sessions survive, so repeating the
    // same request costs nothing.
    if (!changed)
        return true;
    // The restart would cut this connection anyway. On this path admin comes back closed, while
    // the early return leaves it open; the caller must reckon with both.
    admin.close();
    return RestartCluster(host, cluster);
}

// Changes nothing on the server. A name that hbaName() refuses throws here too, before the dialog
// opens.
void ShowNetworkAccessLines(const NetworkAccessRequest &request)
{
    DlgInfo(QStringLiteral("Veritabanı sunucusu bu bilgisayarda değil. Diğer bilgisayarların "
                           "bağlanabilmesi için sunucuda listen_addresses = '*' ayarlanmalı ve "
                           "pg_hba.conf dosyasına şu satırlar eklenmelidir:\r") +
            NetworkAccessLines(request).join(QLatin1Char('\r')));
}

int AddFirewallRules(const ServerHost &host, int port, const QStringList &subnets)
{
    QStringList failed;
    const CommandResult ufw = host.run(QStringLiteral("ufw"), {QStringLiteral("status")});
    // ufw status also succeeds while the firewall is off, so the text decides; an inactive ufw
    // leads on to firewalld.
    if (ufw.ok() && ufw.output.startsWith(QLatin1String("Status: active"))) {
        for (const QString &subnet : subnets)
            if (!host.run(QStringLiteral("ufw"),
                          {QStringLiteral("allow"), QStringLiteral("proto"), QStringLiteral("tcp"),
                           QStringLiteral("from"), subnet, QStringLiteral("to"),
                           QStringLiteral("any"), QStringLiteral("port"), QString::number(port)})
                     .ok())
                failed << subnet;
    } else if (host.run(QStringLiteral("firewall-cmd"), {QStringLiteral("--state")}).ok()) {
        // One refused subnet does not stop the others. A failed reload marks them all as failed,
        // since none of the new rules is in force then; if every rule was refused there is nothing
        // to reload.
        for (const QString &subnet : subnets)
            if (!host.run(QStringLiteral("firewall-cmd"),
                          {QStringLiteral("--permanent"),
                           QStringLiteral("--add-rich-rule=") + firewalldRule(port, subnet)})
                     .ok())
                failed << subnet;
        // The permanent rules take effect with the reload.
        if (failed.size() < subnets.size() &&
            !host.run(QStringLiteral("firewall-cmd"), {QStringLiteral("--reload")}).ok())
            failed = subnets;
    } else {
        // Neither firewall answered as active, so nothing was tried and each subnet is reported.
        // The last sentence of the warning is meant for computers without a firewall.
        failed = subnets;
    }
    // Here 1 is success and 0 follows the warning. An empty subnet list gives 1 on all three
    // branches.
    if (failed.isEmpty())
        return 1;
    QString message = QStringLiteral("Veritabanı sunucusuna networkten erişilebilmesi için "
                                     "güvenlik duvarının");
    // Adds one passage for each failed subnet, so rules that were accepted are not mentioned.
    for (const QString &subnet : failed)
        message += QStringLiteral("\r") +
                   QStringLiteral(" veritabanı sunucusuna %1 ağından gelen bağlantılara izin "
                                  "vermesi gerekir. Bunun için")
                       .arg(subnet) +
                   QStringLiteral("\r") + ruleText(port, subnet) + QStringLiteral("\r") +
                   QStringLiteral("Kuralının güvenlik duvarına tanıtılması gerekir, işlem otomatik "
                                  "yapılamadı");
    DlgWarning(message + QStringLiteral("\r\r") +
               QStringLiteral("Eğer bu bilgisayarda güvenlik duvarı kullanılmıyorsa bu mesajı "
                              "gözardı edebilirsiniz"));
    return 0;
}

} // namespace ServerSetup
