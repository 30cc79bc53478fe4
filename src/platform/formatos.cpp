#include "platform/formatos.h"

FormatoRegional& Formato()
{
    static FormatoRegional formato;
    return formato;
}
