/*
 * Builds a code row and serves its two events, leaving the code and opening the lookup.
 * TablaCodigos tells both handlers which table to use, and the lookup form exchanges its request
 * and its answer with them through global variables.
 */
#include "core/campocodigo.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QGridLayout>

CampoCodigo FilaCampoCodigo(QGridLayout* g, int fila, QWidget* hoja, const QString& etiqueta, const char* sufijo,
                            const QString& ayuda, int anchoNombre, int columnasNombre)
{
    // Joins prefix and suffix: "Ed" with "Rubro" names the control EdRubro.
    const auto nombre = [sufijo](const char* prefijo) { return QByteArray(prefijo) + sufijo; };
    CampoCodigo c;
    g->addWidget(new QLabel(etiqueta, hoja), fila, 0);
    c.codigo = EditControl(hoja, nombre("Ed").constData(), 15);
    g->addWidget(c.codigo, fila, 1);
    c.lupa = LupaControl(hoja, nombre("Sp").constData(), ayuda);
    g->addWidget(c.lupa, fila, 2);
    c.nombre = PanelControl(hoja, nombre("St").constData(), anchoNombre);
    g->addWidget(c.nombre, fila, 3, 1, columnasNombre);
    return c;
}

void SaleCampoCodigo(const TablaCodigos& t, QLineEdit* codigo, QLabel* nombre)
{
    TTable& tabla = Dt1->*t.datos;
    const QString c = codigo->text().trimmed();
    // The name is set before the check, so an emptied code clears the panel and gives no warning.
    nombre->setText(c.isEmpty() ? QString() : BuscaNombreCodigo(c, &tabla));
    if (!c.isEmpty() && !tabla.FindKey({c})) {
        Mensajes::Aviso(QString::fromLatin1(t.noExiste));
        codigo->setFocus();
    }
}

void AyudaCampoCodigo(const TablaCodigos& t, QLineEdit* codigo, QLabel* nombre)
{
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QString::fromLatin1(t.tabla);
    // Cleared before the form opens, so that a code found afterwards is a new choice and not one
    // left from an earlier lookup.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        codigo->setText(CodigoHelp);
        nombre->setText(NombreHelp);
    }
    codigo->setFocus();
}
