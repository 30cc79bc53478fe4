/*
 * Asks for the folder of the data files, checks it and makes it the one the running program uses.
 * FormActivate fills the box from Parametro1. The user types a path or picks one, and
 * BitAceptaClick checks it, writes it to the station row when called in that mode, then sets
 * Parametro1, PathDatos and PathDbfs. AccesoRechazado tells the caller how the dialog ended: 0
 * after activation, 1 once reject() has run.
 */
#include "config/tfdefinepath.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "platform/controles.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFDefinePath::TFDefinePath(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDefinePath"));
    setWindowTitle(QStringLiteral("Definicion de Path para archivos de datos"));

    auto* texto = new QLabel(QStringLiteral("Debe definir el camino ( Path ) en el siguiente recuadro,\n"
                                            "para que el sistema encuentre la localizacion de sus archivos de datos."),
                             this);
    texto->setObjectName(QStringLiteral("LbExplica"));

    auto* etiqueta = new QLabel(QStringLiteral("Path:"), this);
    EdPath = new QLineEdit(this);
    EdPath->setObjectName(QStringLiteral("EdPath"));
    // A mouse press in the box enables BitAcepta, so a path can be accepted without editing it.
    EdPath->installEventFilter(this);
    etiqueta->setBuddy(EdPath);
    SpCarpeta = LupaControl(this, "SpCarpeta", QStringLiteral("Buscar carpeta"));

    auto* aviso = new QLabel(
        QStringLiteral("** Si no esta seguro, de que sus archivos han sido cambiados de directorio, o no tiene claro el "
                       "funcionamiento de este parametro. Salga de esta opcion presionando el boton"
                       "Abandona.\nUn cambio equivocado en esta opcion  podria ocasionar el no tener acceso a sus datos."),
        this);
    aviso->setObjectName(QStringLiteral("LbAviso"));
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("color: #a00000;"));

    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAbandona = new QPushButton(QStringLiteral("A&bandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));

    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(EdPath, 1);
    fila->addWidget(SpCarpeta);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addLayout(fila);
    l->addWidget(aviso);
    l->addStretch(1);
    l->addLayout(FilaBotones({BitAcepta, BitAbandona}));

    // textEdited comes only from the user's typing, not from setText(), so FormActivate can fill
    // the box without enabling the button.
    connect(EdPath, &QLineEdit::textEdited, this, [this] { BitAcepta->setEnabled(true); });
    AlPulsar(SpCarpeta, this, &TFDefinePath::SpCarpetaClick);
    AlPulsar(BitAcepta, this, &TFDefinePath::BitAceptaClick);
    AlPulsar(BitAbandona, this, &TFDefinePath::BitAbandonaClick);

    setFixedSize(560, 240);
}

QString TFDefinePath::CarpetaInicial() { return RutaLocal(QStringLiteral("C:\\")); }

void TFDefinePath::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFDefinePath::FormActivate()
{
    EdPath->setText(Parametro1);
    BitAcepta->setEnabled(false);
    AccesoRechazado = 0;
    // Enter at once leaves without a change.
    BitAbandona->setFocus();
}

void TFDefinePath::SpCarpetaClick()
{
    const QString carpeta = EligeCarpeta(this, QStringLiteral("Carpeta de archivos de datos"), CarpetaInicial());
    if (carpeta.isEmpty())
        return;
    EdPath->setText(carpeta);
    // setText() emits no textEdited, so the button has to be enabled by hand.
    BitAcepta->setEnabled(true);
    BitAcepta->setFocus();
}

void TFDefinePath::BitAceptaClick()
{
    const QString path = EdPath->text().trimmed();
    if (path.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar Path de busqueda"));
        EdPath->setFocus();
        return;
    }
    // A folder without the system's tables leaves the station unable to start
    // next time, and only an edit of the station table by hand would mend it:
    // say so before it is written. (A station on a data server names the
    // server in its settings; the new folder takes the same.)
    const QString local = RutaLocal(path);
    AplicaServidorDatos(PathPrograma, local);
    const QString problema = ProblemaCarpetaDatos(local);
    // The question is asked only when a problem was found. A no goes back to the box before the
    // row or the global paths have changed.
    if (!problema.isEmpty() &&
        !Mensajes::Pregunta(problema + QStringLiteral("\n\nDesea usar esta carpeta de todos modos ?"))) {
        EdPath->setFocus();
        return;
    }

    // Without a station table the typed path is used. With one, the field is read back after
    // writing, so PathDatos follows what the row really holds.
    QString guardado = path;
    if (ModoLlamada == QLatin1String("Estacion") && TablaActual) {
        TTable& estacion = *TablaActual;
        EscribeFila(estacion, estacion.IsEmpty(),
                    [&] { estacion.FieldByName(QStringLiteral("PathDbfs")) = path; });
        guardado = estacion.FieldByName(QStringLiteral("PathDbfs")).AsString();
    }
    Parametro1 = path;
    PathDatos = RutaLocal(guardado);
    PathDbfs = PathDatos;
    accept();
}

void TFDefinePath::BitAbandonaClick() { reject(); }

// BitAbandona, Escape and closing the window all end here, so AccesoRechazado is set for each of
// them.
void TFDefinePath::reject()
{
    AccesoRechazado = 1;
    QDialog::reject();
}

void TFDefinePath::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter in the path box only moves on to BitAcepta; passed to QDialog it could press the
    // default button instead. A second Enter then accepts.
    if (enter && focusWidget() == EdPath) {
        BitAcepta->setEnabled(true);
        BitAcepta->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFDefinePath::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdPath && e->type() == QEvent::MouseButtonPress)
        BitAcepta->setEnabled(true);
    return QDialog::eventFilter(objeto, e);
}
