#pragma once
// The amount in words as a screen writes it: outside the range the operator is shown the range message
// (error) and the text is empty.

#include "core/ValorPorExtenso.h"

QString ValorPorExtensoAvisando(Currency Valor);
QString ValorPorExtensoAvisando(double Valor);
