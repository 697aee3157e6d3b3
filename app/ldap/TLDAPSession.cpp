#include "TLDAPSession.h"

#include "Dialogs.h"
#include "ErrLDAP.h"
#include "SilentAbort.h"
#include "TInputDlg.h"

#include <QList>
#include <QRegularExpression>
#include <ldap.h>
#include <memory>
#include <sasl/sasl.h>
#include <utility>

namespace {

// Mechanisms that prove the typed name and password. Plain-text mechanisms
// are left out: the connection is not encrypted.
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

QByteArray ServerUri(const QString &host, int port)
{
    QByteArray hostText = host.toUtf8();
    char scheme[] = "ldap";
    LDAPURLDesc desc{};
    desc.lud_scheme = scheme;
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
QByteArray ServerUris(const QString &server, int port)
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
        const QByteArray uri = ServerUri(host, entryPort);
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

    const QByteArray uris = ServerUris(ldapServer_, ldapPort_);
    LDAP *handle = nullptr;
    if (uris.isEmpty() || ldap_initialize(&handle, uris.constData()) != LDAP_SUCCESS)
        return;
    handle_ = handle;
    try {
        int version = ldapVersion_;
        CheckOption(ldap_set_option(handle_, LDAP_OPT_PROTOCOL_VERSION, &version));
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
