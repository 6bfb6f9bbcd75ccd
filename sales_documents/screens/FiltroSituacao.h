#pragma once
// The filter row the lists of open documents share: the period's two dates and the choice between the
// open and the finished documents, named as the tests and the saved layouts know them.

#include <QDateEdit>
#include <QRadioButton>
#include <QString>

namespace documentos {

// The period: dataInicial and dataFinal, dd/MM/yyyy with the calendar.
inline void criarPeriodo(QWidget* pai, QDateEdit*& inicial, QDateEdit*& fim)
{
    inicial = new QDateEdit(pai);
    inicial->setObjectName(QStringLiteral("dataInicial"));
    fim = new QDateEdit(pai);
    fim->setObjectName(QStringLiteral("dataFinal"));
    for (QDateEdit* d : {inicial, fim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
}

// The situation: rdAberta (chosen) and rdFinalidas, with the list's own captions.
inline void criarSituacao(QWidget* pai, const QString& abertos, const QString& finalizados, QRadioButton*& aberta,
                          QRadioButton*& finalizada)
{
    aberta = new QRadioButton(abertos, pai);
    aberta->setObjectName(QStringLiteral("rdAberta"));
    aberta->setChecked(true);
    finalizada = new QRadioButton(finalizados, pai);
    finalizada->setObjectName(QStringLiteral("rdFinalidas"));
}

} // namespace documentos
