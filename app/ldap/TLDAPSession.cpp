#include "TLDAPSession.h"

#include "Dialogs.h"
#include "ErrLDAP.h"
#include "SilentAbort.h"
#include "TInputDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <ldap.h>
#include <memory>
#include <sasl/sasl.h>
#include <utility>

namespace {

// Mechanisms that prove the typed name and password without handing it to
// the server; plain-text mechanisms are left out.
const QList<QByteArray> IdentityMechanisms = {"SCRAM-SHA-512", "SCRAM-SHA-256", "SCRAM-SHA-1",
                                              "DIGEST-MD5"};
// Mechanisms that prove the identity of the desktop session (a Kerberos
// ticket) when no name and password are given.
const QList<QByteArray> SessionMechanisms = {"GSS-SPNEGO", "GSSAPI"};

// A security layer at least as strong as single DES: the SASL form of the
// encryption option a negotiated bind may ask for.
constexpr char EncryptedLayer[] = "minssf=56";

QString ErrorText(LDAP *handle, int result)
{
    const QString libraryText = QString::fromUtf8(ldap_err2string(result));
    QString serverMessage;
    char *message = nullptr;
    if (handle &&
        ldap_get_option(handle, LDAP_OPT_DIAGNOSTIC_MESSAGE, &message) == LDAP_OPT_SUCCESS &&
        message) {
        serverMessage = QString::fromUtf8(message);
        ldap_memfree(message);
    }
    if (serverMessage.isEmpty())
        return QStringLiteral("LDAP error: ") + libraryText + QStringLiteral("!");
    return QStringLiteral("LDAP error! ") + libraryText + QStringLiteral(": ") + serverMessage +
           QStringLiteral(".");
}

// Why the encrypted connection failed, with the library's and the TLS
// layer's own words.
QString TlsErrorText(LDAP *handle, int result)
{
    QString detail = QString::fromUtf8(ldap_err2string(result));
    char *message = nullptr;
    if (handle &&
        ldap_get_option(handle, LDAP_OPT_DIAGNOSTIC_MESSAGE, &message) == LDAP_OPT_SUCCESS &&
        message) {
        if (*message)
            detail += QStringLiteral(": ") + QString::fromUtf8(message);
        ldap_memfree(message);
    }
    return QStringLiteral("LDAP error! Dizin sunucusuyla şifreli (TLS) bağlantı kurulamadı, "
                          "parola gönderilmedi: ") +
           detail + QStringLiteral(".");
}

QByteArray ServerUri(const QString &host, int port, LdapTls tls)
{
    QByteArray hostText = host.toUtf8();
    char plain[] = "ldap";
    char encrypted[] = "ldaps";
    LDAPURLDesc desc{};
    desc.lud_scheme = tls == LdapTls::Ldaps ? encrypted : plain;
    desc.lud_host = hostText.data();
    desc.lud_port = port;
    desc.lud_scope = LDAP_SCOPE_DEFAULT;
    char *uri = ldap_url_desc2str(&desc);
    if (!uri)
        return {};
    QByteArray result(uri);
    ldap_memfree(uri);
    return result;
}

// The URIs are built by the library from host and port, so no server text
// can smuggle in another scheme, a path or further options.
QByteArray ServerUris(const QString &server, int port, LdapTls tls)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression bracketed(QStringLiteral("^\\[([^\\]]*)\\](?::(\\d+))?$"));
    static const QRegularExpression hostPort(QStringLiteral("^([^:]*):(\\d+)$"));
    QStringList entries = server.split(blanks, Qt::SkipEmptyParts);
    if (entries.isEmpty())
        entries << QString();
    QList<QByteArray> uris;
    for (const QString &entry : std::as_const(entries)) {
        QString host = entry;
        int entryPort = port;
        QRegularExpressionMatch match = bracketed.match(entry);
        if (!match.hasMatch())
            match = hostPort.match(entry);
        if (match.hasMatch()) {
            host = match.captured(1);
            if (match.hasCaptured(2))
                entryPort = match.captured(2).toInt();
        }
        const QByteArray uri = ServerUri(host, entryPort, tls);
        if (uri.isEmpty())
            return {};
        uris << uri;
    }
    return uris.join(' ');
}

struct SaslIdentity
{
    QByteArray user;
    QByteArray password;
};

// Answers the SASL library's questions: the account name and password the
// session holds, no separate authorisation name, and the server's own realm
// (the identity carries no domain).
int SaslInteract(LDAP *, unsigned, void *defaults, void *questions)
{
    const auto *identity = static_cast<const SaslIdentity *>(defaults);
    for (auto *q = static_cast<sasl_interact_t *>(questions); q->id != SASL_CB_LIST_END; ++q) {
        const char *answer = "";
        switch (q->id) {
        case SASL_CB_AUTHNAME:
            answer = identity->user.constData();
            break;
        case SASL_CB_PASS:
            answer = identity->password.constData();
            break;
        case SASL_CB_USER:
            break;
        default:
            if (q->defresult)
                answer = q->defresult;
            break;
        }
        q->result = answer;
        q->len = static_cast<unsigned>(qstrlen(answer));
    }
    return LDAP_SUCCESS;
}

} // namespace

TLDAPSession::~TLDAPSession()
{
    Disconnect();
}

void TLDAPSession::setLdapServer(const QString &value)
{
    Disconnect();
    ldapServer_ = value;
}

void TLDAPSession::setLdapPort(int value)
{
    Disconnect();
    ldapPort_ = value;
}

void TLDAPSession::setLdapVersion(int value)
{
    Disconnect();
    ldapVersion_ = value;
}

void TLDAPSession::setLdapAuthMethod(int value)
{
    Disconnect();
    ldapAuthMethod_ = value;
}

void TLDAPSession::setLdapUser(const QString &value)
{
    Disconnect();
    ldapUser_ = value;
}

void TLDAPSession::setLdapPassword(const QString &value)
{
    Disconnect();
    ldapPassword_ = value;
}

void TLDAPSession::setLdapTls(LdapTls value)
{
    Disconnect();
    ldapTls_ = value;
}

void TLDAPSession::setLdapCAFile(const QString &value)
{
    Disconnect();
    ldapCAFile_ = value;
}

void TLDAPSession::Connect()
{
    Disconnect();
    if (!ldapUser_.isEmpty() && ldapPassword_.isEmpty() &&
        !InputDlg(QStringLiteral("Enter password"), QStringLiteral("Password for : ") + ldapUser_,
                  ldapPassword_, true, QLatin1Char('*')))
        throw SilentAbort();
    // Directory servers take a name with an empty password as an anonymous
    // bind and report success, which would let anyone in under any name.
    if (!ldapUser_.isEmpty() && ldapPassword_.isEmpty())
        throw ErrLDAP(QStringLiteral("LDAP error: boş parola ile bağlanılamaz!"));

    const QByteArray uris = ServerUris(ldapServer_, ldapPort_, ldapTls_);
    LDAP *handle = nullptr;
    if (uris.isEmpty() || ldap_initialize(&handle, uris.constData()) != LDAP_SUCCESS)
        return;
    handle_ = handle;
    try {
        int version = ldapVersion_;
        CheckOption(ldap_set_option(handle_, LDAP_OPT_PROTOCOL_VERSION, &version));
        SetUpTls();
        StartTls();
        Bind();
    } catch (const ErrLDAP &) {
        Disconnect();
        throw;
    }
}

void TLDAPSession::Disconnect()
{
    if (!handle_)
        return;
    const int result = ldap_unbind_ext_s(std::exchange(handle_, nullptr), nullptr, nullptr);
    if (result != LDAP_SUCCESS)
        ErrorBox(ErrorText(nullptr, result));
}

// A TLS context of this connection's own, so neither the library's global
// defaults nor a user's ldaprc can switch the certificate check off.
void TLDAPSession::SetUpTls()
{
    int demand = LDAP_OPT_X_TLS_HARD;
    CheckOption(ldap_set_option(handle_, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand));
    if (!ldapCAFile_.isEmpty()) {
        const QFileInfo caFile(ldapCAFile_);
        if (!caFile.isFile() || !caFile.isReadable())
            throw ErrLDAP(QStringLiteral("LDAP error! Sertifika yetkilisi dosyası okunamadı: ") +
                          ldapCAFile_ + QStringLiteral("."));
        const QByteArray path = QFile::encodeName(caFile.absoluteFilePath());
        CheckOption(ldap_set_option(handle_, LDAP_OPT_X_TLS_CACERTFILE, path.constData()));
    }
    int client = 0;
    const int result = ldap_set_option(handle_, LDAP_OPT_X_TLS_NEWCTX, &client);
    if (result != LDAP_OPT_SUCCESS)
        throw ErrLDAP(TlsErrorText(handle_, result == LDAP_OPT_ERROR ? LDAP_PARAM_ERROR : result));
}

// Connects and has TLS in place before the first byte of a bind goes out.
void TLDAPSession::StartTls()
{
    int result = LDAP_SUCCESS;
    if (ldapTls_ == LdapTls::StartTls) {
        result = ldap_start_tls_s(handle_, nullptr, nullptr);
    } else {
        result = ldap_connect(handle_);
        if (result == LDAP_SUCCESS && !ldap_tls_inplace(handle_))
            result = LDAP_CONNECT_ERROR;
    }
    // A server not listening at all is told apart only where the plain
    // connection comes first; with ldaps a failed handshake reads the same.
    if (result == LDAP_SERVER_DOWN && ldapTls_ == LdapTls::StartTls)
        Check(result);
    if (result != LDAP_SUCCESS)
        throw ErrLDAP(TlsErrorText(handle_, result));
}

void TLDAPSession::Bind()
{
    switch (ldapAuthMethod_) {
    case 0:
        SimpleBind();
        return;
    case 1:
        NegotiatedBind(false);
        return;
    case 3:
        NegotiatedBind(true);
        return;
    default:
        throw ErrLDAP(QStringLiteral("Invalid authentication method!"));
    }
}

void TLDAPSession::SimpleBind()
{
    const QByteArray name = ldapUser_.toUtf8();
    QByteArray password = ldapPassword_.toUtf8();
    berval credentials{static_cast<ber_len_t>(password.size()), password.data()};
    Check(ldap_sasl_bind_s(handle_, name.constData(), LDAP_SASL_SIMPLE, &credentials, nullptr,
                           nullptr, nullptr));
}

void TLDAPSession::NegotiatedBind(bool encrypt)
{
    if (encrypt)
        CheckOption(ldap_set_option(handle_, LDAP_OPT_X_SASL_SECPROPS, EncryptedLayer));
    const bool withIdentity = !ldapUser_.isEmpty() || !ldapPassword_.isEmpty();
    const QByteArray mechanisms =
        OfferedMechanisms(withIdentity ? IdentityMechanisms : SessionMechanisms);
    if (mechanisms.isEmpty())
        Check(LDAP_AUTH_METHOD_NOT_SUPPORTED);
    SaslIdentity identity{ldapUser_.toUtf8(), ldapPassword_.toUtf8()};
    Check(ldap_sasl_interactive_bind_s(handle_, nullptr, mechanisms.constData(), nullptr, nullptr,
                                       LDAP_SASL_QUIET, SaslInteract, &identity));
}

// The wanted mechanisms the server lists in its root entry, in our order of
// preference; the SASL library then takes the strongest of them it has.
QByteArray TLDAPSession::OfferedMechanisms(const QList<QByteArray> &wanted)
{
    char attribute[] = "supportedSASLMechanisms";
    char *attributes[] = {attribute, nullptr};
    LDAPMessage *reply = nullptr;
    const int result = ldap_search_ext_s(handle_, "", LDAP_SCOPE_BASE, "(objectClass=*)",
                                         attributes, 0, nullptr, nullptr, nullptr, 0, &reply);
    const std::unique_ptr<LDAPMessage, int (*)(LDAPMessage *)> replyGuard(reply, ldap_msgfree);
    Check(result);

    QList<QByteArray> offered;
    if (LDAPMessage *entry = ldap_first_entry(handle_, reply)) {
        berval **values = ldap_get_values_len(handle_, entry, attribute);
        for (berval **value = values; value && *value; ++value)
            offered << QByteArray((*value)->bv_val, static_cast<qsizetype>((*value)->bv_len));
        ldap_value_free_len(values);
    }
    QList<QByteArray> usable;
    for (const QByteArray &mechanism : wanted)
        if (offered.contains(mechanism))
            usable << mechanism;
    return usable.join(' ');
}

void TLDAPSession::Check(int result) const
{
    if (result != LDAP_SUCCESS)
        throw ErrLDAP(ErrorText(handle_, result));
}

// Option calls fail with -1, which the library's texts read as "Can't contact
// LDAP server"; a refused option is a bad parameter, so say that instead.
void TLDAPSession::CheckOption(int result) const
{
    Check(result == LDAP_OPT_ERROR ? LDAP_PARAM_ERROR : result);
}
