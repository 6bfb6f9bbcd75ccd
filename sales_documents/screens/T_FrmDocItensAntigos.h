#pragma once
// "Relação de itens": the items of a document recorded six months or more before the working date,
// read-only from the archived items (vendaarquivo, cancelled items left out), with the document's
// totals, and their 80-column listing in the preview. Nothing can be marked for delivery or return.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QDateTime>

class QLabel;
class QPushButton;
class QTableWidget;

class T_FrmDocItensAntigos : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmDocItensAntigos(QWidget* parent = nullptr);

    double Doc = 0;
    QDate Data;
    int linha = 0;
    // The document's header row as the list holds it; read again when it is not the document Doc.
    DataSet cabecalho;

    QTableWidget* GridItens;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QPushButton* btImprimir; // "&Imprimir"
    QPushButton* BitBtn1;    // "&Sair"

    void FormShow();
    void btImprimirClick();
    // The listing as printed (title "Ítens do cupom").
    report::TextReport listagem(const QString& empresa, const QString& operador, const QDateTime& agora) const;

protected:
    void primeiraExibicao() override;
};
