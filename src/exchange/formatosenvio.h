// The exchange files between branches: their names and, as data, the layout
// of every record (the fields in order with their rules), shared by the
// writer of the send and the reader of the receive.
//
// A record is one line: each field's text followed by ";", CR LF at the end,
// in Windows-1252. Dates go in the short date format, numbers in plain
// decimal notation; the fields marked M carry "?" in place of their first
// decimal separator. The format has no escape: a ";" inside a value is
// written as "," (and a line break as a blank, other control characters
// dropped), so every record keeps its number of fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TTable;

enum ReglaCampoEnvio : unsigned {
    kLlaveEnvio = 1,     // K: matched on receipt
    kFechaEnvio = 2,     // D: passed through ValidaFecha on receipt
    kMarcaEnvio = 4,     // M: the sender writes "?" for the decimal separator
    kDecimalEnvio = 8,   // R: the receiver turns "?" into its separator
    kIgnoradoEnvio = 16, // read past, never stored
    // The branch a row belongs to: empty on this installation's own rows.
    // The receiver stores the code of the branch whose file it reads, whatever
    // the line says, and never replaces a row that is not that branch's; the
    // sender writes only its own rows, so a branch's rows travel no further.
    kOrigenEnvio = 32
};

struct CampoEnvio {
    const char* campo;
    unsigned reglas = 0;
};

struct FormatoEnvio {
    const char* sufijo;      // "CmdVta.TXT"
    const char* tabla;       // source and target table
    const char* seleccion;   // the send's selecting date field: "Fecha" or "FecUpD"
    bool enviado;            // written by the send
    std::vector<CampoEnvio> campos;
};

// The twelve layouts, in the order the receive reads them (CmdVta, DetCmd,
// CmdVtD, DetVtD, CmdDly, DetDly, Factu, DFact, Clien, Prove, Docto, Cajas).
const std::vector<FormatoEnvio>& FormatosEnvio();
const FormatoEnvio* BuscaFormatoEnvio(const QString& sufijo);
// The ten the send writes, in its order (CmdVta ... DetVtD, Factu, DFact,
// Clien, Prove, Docto, Cajas).
std::vector<const FormatoEnvio*> FormatosEscritos();
// The thirteen suffixes, CCrda.TXT last.
QStringList SufijosEnvio();

// "E" + branch code + suffix.
QString NombreArchivoEnvio(const QString& codigo, const QString& sufijo);
// A branch code that can name files: not empty, without "/", "\" or "..".
bool CodigoLocalValido(const QString& codigo);

// The layout's field that names the branch a row belongs to (kOrigenEnvio);
// nullptr when the layout has none.
const CampoEnvio* CampoOrigenEnvio(const FormatoEnvio& formato);

// The record of the table's current row in the layout, CR LF included.
QByteArray LineaEnvio(TTable& tabla, const FormatoEnvio& formato);
