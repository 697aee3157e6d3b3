#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo Veritabanı Bakımı"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmTormel"));
    window.setWindowTitle(QStringLiteral("Tarvelo Veritabanı Bakımı"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvelo Veritabanı Bakımı"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
