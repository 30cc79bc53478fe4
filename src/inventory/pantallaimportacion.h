// The layout and the run both import screens share: the heading, the
// instruction text with the Importar folder, the file name word, the list of
// columns, a progress bar with the count of rows added, and the run of one
// import with its messages.
#pragma once

#include "inventory/importaciondbf.h"
#include "platform/pantalla_fwd.h"

#include <QString>

class QDialog;
class QHBoxLayout;

struct PantallaImportacion {
    QLabel* StArchivo = nullptr;     // the file name word
    QLabel* StColumnas = nullptr;    // the list of columns
    QPlainTextEdit* Memo1 = nullptr; // the instruction text
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StRegistro = nullptr;    // the count of rows added
    QPushButton* BitAcepta = nullptr;
    QPushButton* BitAbandona = nullptr;
    QHBoxLayout* pie = nullptr;      // the counter and the buttons

    // Builds the layout in the dialog; carpeta: the folder the instruction
    // names ("ZAZUROZADO." or "\"DatosZazur\"").
    void Arma(QDialog* forma, const QString& encabezado, const QString& carpeta);
    // Activation: the mode's word and columns, the folder appended.
    void Activa(const QString& archivo, const QString& columnas);
    // Runs the import of the file in PathImportar; every message shown here.
    void Ejecuta(TipoImportacion tipo);
};
