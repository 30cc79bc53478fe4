#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gestion Rovudizidu"));
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Gestion Rovudizidu"));
    ventana.setCentralWidget(new QLabel(QStringLiteral("Tarvion"), &ventana));
    ventana.statusBar()->showMessage(QStringLiteral("Version: 5.14d"));
    ventana.resize(800, 600);
    ventana.show();
    return app.exec();
}
