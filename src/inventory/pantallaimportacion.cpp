/*
 * Builds and runs the dialog that imports a DBF file into the database. Arma must come first,
 * because it creates the widgets that the other two methods use without checking. Activa then
 * fills in the file name, columns and folder, and Ejecuta finds the file, hands it to ImportaDbf
 * and turns progress and failures into widget updates and messages.
 */
#include "inventory/pantallaimportacion.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/mensajes.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// The widgets are created with the dialog as parent, so the dialog deletes them; the pointers kept
// here are borrowed and must not be used after it is gone.
void PantallaImportacion::Arma(QDialog* forma, const QString& encabezado, const QString& carpeta)
{
    forma->setWindowTitle(QStringLiteral("Importacion de datos"));
    auto* raiz = new QVBoxLayout(forma);
    auto* titulo = new QLabel(encabezado, forma);
    titulo->setWordWrap(true);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    Memo1 = new QPlainTextEdit(forma);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setPlainText(QStringLiteral("      Antes de ejecutar este proceso, asegurese de haber grabado su planilla Excel "
                                       "con la opcion  \"Save As..\" o \"Grabar como..\", y con un formato de  \n"
                                       "archivos DBASE IV.\n"
                                       "\n"
                                       "El archivo debera ser grabado en el mismo directorio donde se encuentra la carpeta ") +
                        carpeta + QStringLiteral(" y la ruta debera ser la siguiente:"));
    Memo1->setFixedHeight(150);
    raiz->addWidget(Memo1);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(new QLabel(QStringLiteral("** IMPORTANTE: El Nombre del Archivo debera ser:"), forma));
    StArchivo = new QLabel(forma);
    StArchivo->setObjectName(QStringLiteral("StArchivo"));
    // f is already bold from the heading; the file name is also two points larger, for example 11
    // where the heading has 9.
    f.setPointSize(f.pointSize() + 2);
    StArchivo->setFont(f);
    nombre->addWidget(StArchivo, 1);
    raiz->addLayout(nombre);
    auto* cabecera = new QLabel(QStringLiteral("      La Cabecera ( Nombre ) de cada columna de su planilla Excel debera "
                                               "ser exactamente igual a la columna  siguiente:"),
                                forma);
    cabecera->setWordWrap(true);
    raiz->addWidget(cabecera);
    StColumnas = new QLabel(forma);
    StColumnas->setObjectName(QStringLiteral("StColumnas"));
    StColumnas->setWordWrap(true);
    StColumnas->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    raiz->addWidget(StColumnas, 1);
    ProgressBar1 = new QProgressBar(forma);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);   // empty until a file is read
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    raiz->addWidget(ProgressBar1);
    pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Registro:"), forma));
    StRegistro = new QLabel(QStringLiteral("0"), forma);
    StRegistro->setObjectName(QStringLiteral("StRegistro"));
    pie->addWidget(StRegistro);
    pie->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("Aceptar"), forma);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    // Buttons in a QDialog are auto-default unless told otherwise. With this off, Qt's own
    // handling of Enter does not press the button, so a stray Enter does not start an import.
    BitAcepta->setAutoDefault(false);
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), forma);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    BitAbandona->setAutoDefault(false);
    pie->addWidget(BitAcepta);
    pie->addWidget(BitAbandona);
    raiz->addLayout(pie);
    QObject::connect(BitAbandona, &QPushButton::clicked, forma, &QDialog::reject);
    forma->resize(720, 420);
    forma->setFixedSize(forma->size());
}

// Call it once for each Arma: the labels are replaced, but the folder is appended to the
// instruction text, so a second call would add a second path line.
void PantallaImportacion::Activa(const QString& archivo, const QString& columnas)
{
    StArchivo->setText(archivo);
    StColumnas->setText(columnas);
    Memo1->appendPlainText(QStringLiteral("     ") + QDir::toNativeSeparators(PathImportar));
    BitAcepta->setFocus();
}

void PantallaImportacion::Ejecuta(TipoImportacion tipo)
{
    BitAcepta->setEnabled(false);
    // Runs on each way out, including the early returns and an exception not caught here, so the
    // accept button cannot stay disabled.
    const auto fin = qScopeGuard([this] {
        BitAbandona->setFocus();
        BitAcepta->setEnabled(true);
    });
    const QString archivo = ArchivoImportacion(tipo);
    const QString ruta = BuscaArchivoImportacion(PathImportar, archivo);
    if (ruta.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("No se encontro archivo para importar. ( ") + archivo +
                        QStringLiteral(" ). Verifique. . ."));
        return;
    }
    AvanceImportacion a;
    a.maximo = [this](int n) {
        // At least 1, because a QProgressBar with the range 0 to 0 shows a busy indicator; a file
        // with no rows gives 0 to 1 and an empty bar.
        ProgressBar1->setRange(0, std::max(1, n));
        ProgressBar1->setValue(0);
        StRegistro->setText(QStringLiteral("0"));
    };
    // Steps beyond the announced maximum leave the bar full.
    a.paso = [this] { ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum())); };
    a.agregado = [this](int n) {
        StRegistro->setText(FormateaMiles(QString::number(n)));
        // setText only schedules a paint, and the import holds the event loop until it ends. The
        // label is therefore painted at once for rows 1, 51, 101 and so on, which avoids the cost
        // of painting each row.
        if (n % 50 == 1)
            StRegistro->repaint();
    };
    int agregados = 0;
    // An EImportacion is shown as a notice with its own text, a database error as an error naming
    // the file. Both end the run before the final message; other exceptions go on to the caller.
    try {
        agregados = ImportaDbf(tipo, ruta, a);
    } catch (const EImportacion& e) {
        Mensajes::Aviso(e.mensaje());
        return;
    } catch (const EDatabaseError& e) {
        Mensajes::Error(QStringLiteral("No se importo el archivo ") + archivo +
                        QStringLiteral("; nada de el quedo grabado:\n") + e.mensaje());
        return;
    }
    Q_UNUSED(agregados);
    Mensajes::Informa(AvisoImportacion(tipo));
}
