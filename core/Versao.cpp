#include "core/Versao.h"

VersaoPrograma versaoDoPrograma()
{
    return {1, 0, 0, 1};
}

QString formatarVersao(const VersaoPrograma& v)
{
    auto digito = [](int n) { return QString::number(n + 100).mid(2, 2); };
    return digito(v.major) + QLatin1Char('.') + digito(v.minor) + QLatin1Char('.') + digito(v.release) +
           QLatin1Char('.') + QString::number(v.build + 100).mid(1);
}

QString VersaoExecutavel()
{
    return formatarVersao(versaoDoPrograma());
}
