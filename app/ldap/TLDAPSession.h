#pragma once

#include <QString>

struct ldap;

// How the connection to the directory is encrypted before anything is sent:
// StartTLS on the plain port, or TLS from the first byte (an ldaps:// address).
enum class LdapTls
{
    StartTls,
    Ldaps,
};

// One bind to a directory server: the login creates a session per check, sets
// it up, connects and reads Connected. Changing any setting drops an open
// connection, so a session never stays bound under settings it was not bound
// with.
class TLDAPSession
{
public:
    TLDAPSession() = default;
    ~TLDAPSession();
    TLDAPSession(const TLDAPSession &) = delete;
    TLDAPSession &operator=(const TLDAPSession &) = delete;

    // Host, or several separated by blanks; each may carry its own ":port"
    // ("[address]:port" for IPv6). Empty means the client library's default.
    const QString &ldapServer() const { return ldapServer_; }
    void setLdapServer(const QString &value);
    int ldapPort() const { return ldapPort_; }
    void setLdapPort(int value);
    int ldapVersion() const { return ldapVersion_; }
    void setLdapVersion(int value);
    // 0 simple bind, 1 negotiated (SASL) bind, 3 negotiated bind that insists
    // on an encrypting security layer.
    int ldapAuthMethod() const { return ldapAuthMethod_; }
    void setLdapAuthMethod(int value);
    const QString &ldapUser() const { return ldapUser_; }
    void setLdapUser(const QString &value);
    const QString &ldapPassword() const { return ldapPassword_; }
    void setLdapPassword(const QString &value);
    LdapTls ldapTls() const { return ldapTls_; }
    void setLdapTls(LdapTls value);
    // The certificate authorities the server's certificate must be signed
    // by; empty means the system's.
    const QString &ldapCAFile() const { return ldapCAFile_; }
    void setLdapCAFile(const QString &value);

    // The connection is encrypted and the server's certificate checked
    // against the authorities and the server's name before the bind: a server
    // that offers no TLS, or whose certificate does not verify, raises ErrLDAP
    // and never sees the password.
    // Raises ErrLDAP when the bind fails, SilentAbort when the user cancels
    // the password prompt. Returns unconnected without an error only when the
    // client library hands out no connection handle.
    void Connect();
    // A failing unbind is shown in an error box, never raised.
    void Disconnect();
    bool Connected() const { return handle_ != nullptr; }

private:
    void SetUpTls();
    void StartTls();
    void Bind();
    void SimpleBind();
    void NegotiatedBind(bool encrypt);
    QByteArray OfferedMechanisms(const QList<QByteArray> &wanted);
    void Check(int result) const;
    void CheckOption(int result) const;

    QString ldapServer_;
    int ldapPort_ = 389;
    int ldapVersion_ = 3;
    int ldapAuthMethod_ = 0;
    QString ldapUser_;
    QString ldapPassword_;
    LdapTls ldapTls_ = LdapTls::StartTls;
    QString ldapCAFile_;
    ldap *handle_ = nullptr;
};
