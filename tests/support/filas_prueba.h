// A fixture's rows: a data table emptied, and a row added from its field values.
#pragma once

#include <QString>
#include <QVariant>
#include <map>

using FilaPrueba = std::map<QString, QVariant>;
void VaciaTablaPrueba(const QString& tabla);
void AgregaFilaPrueba(const QString& tabla, const FilaPrueba& campos);
