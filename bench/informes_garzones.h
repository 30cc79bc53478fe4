// The waiter and seller commission benchmarks of bench_informes.
#pragma once

#include <QDate>
#include <QString>

namespace informes_garzones {

// Adds the staff, stock articles and sales documents these reports read to
// bench_informes' history (once: a folder that has documents is left as it
// is), and shares its closed orders among the waiters. servidor: the data
// folder's tables are on the server.
void GeneraHistoria(const QString& datos, int anos, bool servidor);
// Registers the benchmarks for the month that starts on mes.
void Registra(bool servidor, const QDate& mes);

}  // namespace informes_garzones
