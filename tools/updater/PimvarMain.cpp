#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo Güncelleme"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmPimvar"));
    window.setWindowTitle(QStringLiteral("Tarvelo Güncelleme"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tarvelo Güncelleme"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
