#include "UpdateManifest.h"
#include "UpdateSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

// The publisher's tool: makes the key pair once and, for each update, writes
// and signs the one list that binds its files (the description, the package,
// a new installer) to its version before they go onto the update server.
//
//   veldan-sign-update keygen <secret-key-file>   prints the public key for
//                                                 the setting WEBUPPUBLICKEY
//   veldan-sign-update manifest <secret-key-file> <product> <version>
//                      <manifest-file> <file>...  writes the list of the files
//                                                 and <manifest-file>.sig
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = arguments.value(0);
    const QString keyFile = arguments.value(1);
    if (command == QLatin1String("keygen") && arguments.size() == 2) {
        const SigningKeys keys = GenerateSigningKeys();
        QSaveFile secret(keyFile);
        if (keys.secretKeyBase64.isEmpty() || !secret.open(QIODevice::WriteOnly) ||
            !secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            secret.write(keys.secretKeyBase64 + '\n') < 0 || !secret.commit()) {
            err << "Gizli anahtar yazılamadı: " << keyFile << '\n';
            return 1;
        }
        out << keys.publicKeyBase64 << '\n';
        return 0;
    }
    if (command == QLatin1String("manifest") && arguments.size() >= 6) {
        QFile secret(keyFile);
        if (!secret.open(QIODevice::ReadOnly)) {
            err << "Gizli anahtar okunamadı: " << keyFile << '\n';
            return 1;
        }
        QString error;
        if (!WriteSignedManifest(arguments[4], arguments[2], arguments[3], arguments.mid(5),
                                 secret.readAll().trimmed(), error)) {
            err << error << '\n';
            return 1;
        }
        return 0;
    }
    err << "Kullanım: veldan-sign-update keygen <gizli-anahtar>\n"
           "          veldan-sign-update manifest <gizli-anahtar> <ürün> <sürüm> <liste> "
           "<dosya>...\n";
    return 2;
}
