/*
 * Builds header controls and hooks up their signals for several editors. The creating functions
 * hand back pointers, while the widgets belong to the sheet or form passed in, and the callbacks
 * run through EjecutaProtegido.
 */
#include "inventory/camposeditor.h"

#include "core/campocodigo.h"
#include "platform/controles.h"
#include "platform/formas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

void FilasCodigoNombre(QGridLayout* g, QWidget* hoja, QLineEdit*& codigo, QLineEdit*& nombre, int largoNombre,
                       int columnasNombre, const QString& etiquetaNombre)
{
    g->addWidget(new QLabel(QStringLiteral("Codigo:"), hoja), 0, 0);
    codigo = EditControl(hoja, "EdCodigo", 15);
    g->addWidget(codigo, 0, 1);
    g->addWidget(new QLabel(etiquetaNombre, hoja), 1, 0);
    nombre = EditControl(hoja, "EdNombre", largoNombre);
    g->addWidget(nombre, 1, 1, 1, columnasNombre);
}

void AlSalirEditable(QLineEdit* edit, QObject* contexto, std::function<void()> f)
{
    // The read-only state is tested on each leaving, not when connecting, so an editor can switch
    // between browsing and editing without reconnecting. The connection ends when contexto is
    // destroyed.
    QObject::connect(edit, &QLineEdit::editingFinished, contexto, [edit, f = std::move(f)] {
        if (!edit->isReadOnly())
            EjecutaProtegido(f);
    });
}

QTimer* TimerForma(QObject* forma, std::function<void()> f)
{
    // Owned by the form and returned stopped: the caller sets the interval and starts it.
    auto* timer = new QTimer(forma);
    timer->setObjectName(QStringLiteral("Timer1"));
    QObject::connect(timer, &QTimer::timeout, forma, [f = std::move(f)] { EjecutaProtegido(f); });
    return timer;
}

void CamposRubroFamilia::CreaRubroFamilia(QGridLayout* g, int fila, QWidget* hoja, const QString& ayudaRubro,
                                          const QString& ayudaFamilia, int anchoNombre, int columnasNombre)
{
    const CampoCodigo rubro =
        FilaCampoCodigo(g, fila, hoja, QStringLiteral("Rubro:"), "Rubro", ayudaRubro, anchoNombre, columnasNombre);
    // The row helper returns its three controls together; they are copied to the members the forms
    // use. With fila 2, Rubro takes row 2 and Familia row 3.
    EdRubro = rubro.codigo, SpRubro = rubro.lupa, StRubro = rubro.nombre;
    const CampoCodigo familia = FilaCampoCodigo(g, fila + 1, hoja, QStringLiteral("Familia:"), "Familia", ayudaFamilia,
                                                anchoNombre, columnasNombre);
    EdFamilia = familia.codigo, SpFamilia = familia.lupa, StFamilia = familia.nombre;
}
