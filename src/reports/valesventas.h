// The period slips on the receipt printer: purchases or sales of a range
// totalled by category or family, and the range's table sales per waiter.
#pragma once

// For the key in Parametro10 ("ComprasRubro", "ComprasFamilia",
// "VentasRubro", "VentasFamilia"), the range in Parametro1 and Parametro2
// and the waiter of the header in Parametro4. True when the slip was printed.
bool ImprimeVentasFamiliaRubro();
// The closed table orders of the range (by closing date) per waiter.
bool ImprimeVentasGarzon();
