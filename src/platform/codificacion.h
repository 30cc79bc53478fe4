// The single-byte code pages of the program's files and printers.
#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the ANSI code page of text files and tickets. A character the
// page lacks becomes "?".
QByteArray AWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);
// Where bytes read as Windows-1252 are plainly not that page's text: the
// first of the five bytes the page leaves unused, or of a multi-byte UTF-8
// sequence (a text saved as UTF-8 reads "PanaderÃ­a" there). -1 when none.
qsizetype PosicionAjenaWindows1252(const QByteArray& bytes);
