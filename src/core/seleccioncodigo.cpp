/*
 * Checks a typed code against the Codigo key of a table and fills the label beside it, or lets the
 * user pick the code from a lookup form. The lookup talks through globals: TablaHelp,
 * HelpIndicador and HelpConMantencion go in before the form is shown, and CodigoHelp and
 * NombreHelp are read after it.
 */
#include "core/seleccioncodigo.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

bool ValidaCodigoSeleccion(QLineEdit* ed, QLabel* nombre, const QString& tabla, const QString& todos,
                           const QString& aviso, int opciones)
{
    const QString codigo = (opciones & CodigoRecortado) ? ed->text().trimmed() : ed->text();
    if (codigo.isEmpty()) {
        nombre->setText(todos);
        return true;
    }
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    if (t.tabla.FindKey({codigo})) {
        nombre->setText(t.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Aviso(aviso);
    if (opciones & BorraDesconocido) {
        ed->clear();
        nombre->setText(todos);
    }
    ed->setFocus();
    return false;
}

bool EligeCodigoSeleccion(const QString& tabla, int conMantencion, QLineEdit* ed, QLabel* nombre)
{
    TablaHelp = tabla;
    HelpIndicador = 1;
    HelpConMantencion = conMantencion;
    // Emptied first, so a code left by an earlier lookup cannot pass for a choice when this one
    // ends without any.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (CodigoHelp.isEmpty())
        return false;
    ed->setText(CodigoHelp);
    nombre->setText(NombreHelp);
    return true;
}

void AyudaCodigoSeleccion(const QString& tabla, QLineEdit* ed, QLabel* nombre)
{
    const QString modo = ModoLlamada;
    ModoLlamada.clear();
    // Gives the mode back on every way out, an exception included.
    const auto vuelve = qScopeGuard([modo] { ModoLlamada = modo; });
    EligeCodigoSeleccion(tabla, 0, ed, nombre);
    ed->setFocus();
}
