/*
 * Shows the start-up window and, each time it is shown, sets globals used elsewhere. The password
 * dialog prints the VersionSistema and FechaVersion assigned here, so the splash has to be shown
 * first for them to appear there. EsperaConEventos is a separate timed wait that keeps windows
 * painting.
 */
#include "core/tsplash.h"

#include "core/globales.h"
#include "platform/formatos.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TSplash::TSplash(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Tarvion"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background-color: #1f3b57; } QLabel { color: white; }"));
    auto* raiz = new QVBoxLayout(this);
    stNomProd = new QLabel(QStringLiteral("Tarvion"), this);
    stNomProd->setObjectName(QStringLiteral("stNomProd"));
    stNomProd->setAlignment(Qt::AlignCenter);
    QFont f = stNomProd->font();
    f.setPointSize(40);
    f.setBold(true);
    stNomProd->setFont(f);
    raiz->addWidget(stNomProd, 1);
    StCargando = new QLabel(QStringLiteral("Cargando datos, espere. . ."), this);
    StCargando->setObjectName(QStringLiteral("StCargando"));
    StCargando->setAlignment(Qt::AlignCenter);
    raiz->addWidget(StCargando);
    StVersion = new QLabel(this);
    StVersion->setObjectName(QStringLiteral("StVersion"));
    StVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raiz->addWidget(StVersion);
    resize(440, 260);
    // Locks the size just given, so it must follow resize.
    setFixedSize(size());
}

void TSplash::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TSplash::FormActivate()
{
    ResultadoOk = 1;
    LecturaEnCurso = 0;
    VersionSistema = QStringLiteral("5.14");
    FechaVersion = QStringLiteral("06-08-2024");
    StVersion->setText(QStringLiteral("Version: ") + VersionSistema);
    // The workstation's separators, unchanged.
    SeparadorFecha = Formato().SeparadorFecha;
    SeparadorDecimal = Formato().SeparadorDecimal;
}

// Zero or a negative time returns at once without processing events. Held-back input is not lost
// but waits for a later event loop. Timers and queued calls still run during the wait, so the
// caller's objects may change meanwhile.
void EsperaConEventos(int milisegundos)
{
    if (milisegundos <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(milisegundos, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}
