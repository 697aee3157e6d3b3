#include "UpdateSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

// The publisher's tool: makes the key pair once and signs the description,
// the package and a new installer before they go onto the update server.
//
//   veldan-sign-update keygen <secret-key-file>   prints the public key for
//                                                 the setting WEBUPPUBLICKEY
//   veldan-sign-update sign <secret-key-file> <file>...   writes <file>.sig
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
    if (command == QLatin1String("sign") && arguments.size() >= 3) {
        QFile secret(keyFile);
        if (!secret.open(QIODevice::ReadOnly)) {
            err << "Gizli anahtar okunamadı: " << keyFile << '\n';
            return 1;
        }
        const QByteArray key = secret.readAll().trimmed();
        for (const QString &file : arguments.mid(2)) {
            QString error;
            if (!SignFile(file, key, error)) {
                err << error << '\n';
                return 1;
            }
        }
        return 0;
    }
    err << "Kullanım: veldan-sign-update keygen <gizli-anahtar>\n"
           "          veldan-sign-update sign <gizli-anahtar> <dosya>...\n";
    return 2;
}
