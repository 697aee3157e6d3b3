/*
 * Runs a private slapd on the loopback interface for tests, filled with one person under a small
 * tree. Construction does all the work: it writes certificates if TLS is offered, then the
 * configuration and data, loads the data with slapadd, starts slapd and waits until it accepts
 * connections. Each step returns an empty string on success or a message that ends the sequence,
 * and the constructor keeps that result in error_. The destructor stops the process.
 */
#include "SlapdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

// These values must agree: the SASL mapping in start() builds uid=<name>,ou=people,<BaseDn>, which
// has to equal UserDn when the name is UserId. The non-ASCII letters make the tests exercise UTF-8
// names and passwords.
const QString SlapdServer::BaseDn = QStringLiteral("dc=veldan,dc=test");
const QString SlapdServer::UserId = QStringLiteral("ayşe");
const QString SlapdServer::UserDn = QStringLiteral("uid=ayşe,ou=people,dc=veldan,dc=test");
const QString SlapdServer::UserPassword = QStringLiteral("Çok.Gizli-ğüş1");

namespace {

const QStringList SbinFolders = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                 QStringLiteral("/usr/libexec")};

// Returns the first path that exists, in the order given, or an empty string when none does.
QString FirstExisting(const QStringList &paths)
{
    for (const QString &path : paths)
        if (QFileInfo::exists(path))
            return path;
    return {};
}

// Every value base64-encoded, so Turkish letters need no LDIF escaping.
QByteArray Ldif(const QList<QPair<QString, QStringList>> &entries)
{
    QByteArray ldif;
    for (const auto &[dn, attributes] : entries) {
        ldif += "dn:: " + dn.toUtf8().toBase64() + '\n';
        for (const QString &attribute : attributes) {
            // Only the first colon separates name from value, so later colons stay in the value.
            // For example, "dc:veldan" becomes "dc:: dmVsZGFu", where the double colon marks
            // base64 in LDIF.
            const qsizetype colon = attribute.indexOf(QLatin1Char(':'));
            ldif += attribute.left(colon).toUtf8() +
                    ":: " + attribute.mid(colon + 1).toUtf8().toBase64() + '\n';
        }
        // A blank line ends each LDIF entry; without it the next dn would run into this one.
        ldif += '\n';
    }
    return ldif;
}

// A short write counts as failure too, since the written count must equal the content's size.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Runs openssl in the folder with the blank-separated arguments; empty when
// it succeeded, else its output.
QString Openssl(const QString &folder, const QString &arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // There is no quoting, so an argument containing a blank would be split. Callers therefore use
    // bare file names, resolved against the working directory set above.
    openssl.start(QStringLiteral("openssl"), arguments.split(QLatin1Char(' ')));
    // waitForFinished is also false when openssl could not be started or ran past 30 seconds;
    // errorString then tells what the output cannot.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2%3")
            .arg(arguments, QString::fromLocal8Bit(openssl.readAll()), openssl.errorString());
    return {};
}

// Shared by the authorities and the server's request. -nodes leaves the key without a passphrase,
// so nothing has to prompt for one.
const QString NewKey =
    QStringLiteral("-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2");

// A self-signed certificate authority: <name>.key and <name>.pem.
QString MakeAuthority(const QString &folder, const QString &name)
{
    // With the name "ca" this writes ca.key and ca.pem with the subject CN=ca. The CA and
    // keyCertSign extensions are what allow the certificate to sign others.
    return Openssl(folder, QStringLiteral("req -x509 %1 -keyout %2.key -out %2.pem -subj /CN=%2 "
                                          "-addext basicConstraints=critical,CA:TRUE "
                                          "-addext keyUsage=critical,keyCertSign,cRLSign")
                               .arg(NewKey, name));
}

// Tests only that a TCP connection is accepted within 200 ms; no LDAP message is exchanged.
bool Answers(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    return socket.waitForConnected(200);
}

} // namespace

SlapdServer::SlapdServer(Tls tls) : tls_(tls)
{
    // A failure is stored instead of thrown, so the object exists even when no server runs.
    error_ = start();
}

SlapdServer::~SlapdServer()
{
    if (slapd_.state() != QProcess::NotRunning) {
        // slapd gets ten seconds to close its database after the polite request before it is
        // killed. The last wait collects a killed process and returns at once if slapd has already
        // ended.
        slapd_.terminate();
        if (!slapd_.waitForFinished(10000))
            slapd_.kill();
        slapd_.waitForFinished(2000);
    }
}

QString SlapdServer::caFile() const
{
    return dir_.filePath(QStringLiteral("ca.pem"));
}

// This authority does not sign the server's certificate, so a client that trusts only it must
// refuse the connection.
QString SlapdServer::strangerCaFile() const
{
    return dir_.filePath(QStringLiteral("stranger.pem"));
}

// Can be read while slapd is still running; it is empty when the log file cannot be opened.
QByteArray SlapdServer::log() const
{
    QFile file(dir_.filePath(QStringLiteral("slapd.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The server's certificate names 127.0.0.1 and localhost, the names the
// tests reach it by; the client checks both the signature and the name.
QString SlapdServer::makeCertificates()
{
    const QString folder = dir_.path();
    // Both authorities come first because the last step signs the server's request with ca.key.
    for (const QString &name : {QStringLiteral("ca"), QStringLiteral("stranger")})
        if (const QString error = MakeAuthority(folder, name); !error.isEmpty())
            return error;
    // The names go in an extension file because x509 -req does not take them from the request by
    // default.
    if (!WriteFile(dir_.filePath(QStringLiteral("server.ext")),
                   "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                   "extendedKeyUsage=serverAuth\n"))
        return QStringLiteral("cannot write the certificate extensions");
    if (const QString error = Openssl(
            folder, QStringLiteral("req %1 -keyout server.key -out server.csr -subj /CN=127.0.0.1")
                        .arg(NewKey));
        !error.isEmpty())
        return error;
    return Openssl(folder, QStringLiteral("x509 -req -in server.csr -CA ca.pem -CAkey ca.key "
                                          "-CAcreateserial -days 2 -extfile server.ext "
                                          "-out server.pem"));
}

// Listening on port 0 lets the system choose an unused port. The probe closes on return, which
// releases the port for slapd to bind.
int SlapdServer::FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString SlapdServer::start()
{
    // With a folder list given, findExecutable looks only there and not in PATH; these system
    // folders are often missing from an ordinary user's PATH.
    const QString slapd = QStandardPaths::findExecutable(QStringLiteral("slapd"), SbinFolders);
    const QString slapadd = QStandardPaths::findExecutable(QStringLiteral("slapadd"), SbinFolders);
    if (slapd.isEmpty() || slapadd.isEmpty())
        return QStringLiteral("slapd/slapadd not found: install slapd");
    const QString schemaDir =
        FirstExisting({QStringLiteral("/etc/ldap/schema"), QStringLiteral("/etc/openldap/schema")});
    if (schemaDir.isEmpty() || !dir_.isValid())
        return QStringLiteral("no OpenLDAP schema folder or no temporary folder");

    const QString dataDir = dir_.filePath(QStringLiteral("db"));
    QDir().mkpath(dataDir);
    QString config;
    // The TLS directives are global settings, so they are written ahead of the database section.
    // Without Tls::Offered no certificates are made and no ldaps listener is opened.
    if (tls_ == Tls::Offered) {
        if (const QString error = makeCertificates(); !error.isEmpty())
            return error;
        config += QStringLiteral("TLSCACertificateFile %1\nTLSCertificateFile %2\n"
                                 "TLSCertificateKeyFile %3\n")
                      .arg(caFile(), dir_.filePath(QStringLiteral("server.pem")),
                           dir_.filePath(QStringLiteral("server.key")));
    }
    // The order counts: cosine builds on core, and inetorgperson, which defines the person entry's
    // class, builds on both.
    for (const char *schema : {"core", "cosine", "inetorgperson"})
        config += QStringLiteral("include %1/%2.schema\n").arg(schemaDir, QLatin1String(schema));
    // Debian builds the database back ends as modules, others build them in.
    if (QFileInfo::exists(QStringLiteral("/usr/lib/ldap/back_mdb.so")))
        config += QStringLiteral("modulepath /usr/lib/ldap\nmoduleload back_mdb\n");
    // A SASL account name is looked up as the person with that uid.
    config += QStringLiteral("authz-regexp \"uid=([^,]*),.*cn=auth\" \"uid=$1,ou=people,%1\"\n"
                             "database mdb\nsuffix \"%1\"\ndirectory %2\nmaxsize 10485760\n")
                  .arg(BaseDn, dataDir);
    const QString configPath = dir_.filePath(QStringLiteral("slapd.conf"));
    const QString ldifPath = dir_.filePath(QStringLiteral("data.ldif"));
    // The password is stored in the clear because SASL mechanisms need the
    // secret itself; a simple bind checks it either way.
    const QByteArray ldif = Ldif({
        {BaseDn,
         {QStringLiteral("objectClass:dcObject"), QStringLiteral("objectClass:organization"),
          QStringLiteral("dc:veldan"), QStringLiteral("o:Veldan")}},
        {QStringLiteral("ou=people,") + BaseDn,
         {QStringLiteral("objectClass:organizationalUnit"), QStringLiteral("ou:people")}},
        {UserDn,
         {QStringLiteral("objectClass:inetOrgPerson"), QStringLiteral("uid:") + UserId,
          QStringLiteral("cn:Ayşe Yılmaz"), QStringLiteral("sn:Yılmaz"),
          QStringLiteral("userPassword:") + UserPassword}},
    });
    if (!WriteFile(configPath, config.toUtf8()) || !WriteFile(ldifPath, ldif))
        return QStringLiteral("cannot write the slapd configuration");

    // slapadd writes the database files directly, so it has to finish before slapd opens them. It
    // reads the same configuration, which gives both programs the same suffix and folder.
    QProcess load;
    load.setProcessChannelMode(QProcess::MergedChannels);
    load.start(slapadd, {QStringLiteral("-f"), configPath, QStringLiteral("-l"), ldifPath});
    if (!load.waitForFinished(30000) || load.exitCode() != 0)
        return QStringLiteral("slapadd failed: ") + QString::fromLocal8Bit(load.readAll());

    port_ = FreePort();
    // Listeners are separated by blanks and passed to slapd as one -h argument.
    QString listeners = QStringLiteral("ldap://127.0.0.1:%1/").arg(port_);
    if (tls_ == Tls::Offered) {
        ldapsPort_ = FreePort();
        listeners += QStringLiteral(" ldaps://127.0.0.1:%1/").arg(ldapsPort_);
    }
    // slapd writes its debug log to standard error; merging the channels sends it into the log
    // file that log() reads. Both settings take effect only if made before the start.
    slapd_.setProcessChannelMode(QProcess::MergedChannels);
    slapd_.setStandardOutputFile(dir_.filePath(QStringLiteral("slapd.log")));
    // -d keeps slapd in the foreground, so it ends with this process; level
    // 256 logs each connection's operations, a bind among them.
    slapd_.start(slapd, {QStringLiteral("-f"), configPath, QStringLiteral("-h"), listeners,
                         QStringLiteral("-d"), QStringLiteral("256")});
    // Each round tries the plain port, then waits up to 50 ms for an early exit, so a bad
    // configuration is reported at once instead of after 15 seconds. The state check covers a
    // slapd that never started, for which waitForFinished returns false.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (Answers(port_))
            return {};
        if (slapd_.waitForFinished(50) || slapd_.state() == QProcess::NotRunning)
            return QStringLiteral("slapd ended: ") + QString::fromLocal8Bit(log());
    }
    // slapd may still be running here; the destructor ends it.
    return QStringLiteral("slapd does not answer: ") + QString::fromLocal8Bit(log());
}
