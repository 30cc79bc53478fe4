// The transaction exports on the history installation: a month of sales
// documents with their lines (TransVentas.CSV), read through the documents'
// date index, beside the plain SQL that reads the same rows.
#pragma once

void RegistraBenchExportaciones();
