// The single-byte code pages of the program's files and printers.
#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the ANSI code page of text files and tickets. A character the
// page lacks becomes "?".
QByteArray AWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);
