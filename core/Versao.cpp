/*
 * Turns the version numbers set by the build into the program's version text.
 */
#include "core/Versao.h"

#include "core/VersaoCompilada.h"

VersaoPrograma versaoDoPrograma()
{
    // The project's version of the build (CMakeLists.txt at the root).
    return {TOLV_VERSAO_MAJOR, TOLV_VERSAO_MINOR, TOLV_VERSAO_RELEASE, TOLV_VERSAO_BUILD};
}

QString formatarVersao(const VersaoPrograma& v)
{
    // Adding 100 gives three characters, so position 2 is the last digit: 13 becomes "113", then
    // "3". This holds for 0 to 899.
    auto digito = [](int n) { return QString::number(n + 100).mid(2, 2); };
    return digito(v.major) + QLatin1Char('.') + digito(v.minor) + QLatin1Char('.') + digito(v.release) +
           QLatin1Char('.') + QString::number(v.build + 100).mid(1);
}

QString VersaoExecutavel()
{
    return formatarVersao(versaoDoPrograma());
}
