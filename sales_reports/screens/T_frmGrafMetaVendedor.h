#pragma once
// "Acompanhamento de Metas": one seller's daily sales of a period as a percentage of the daily goal
// (the monthly goal over the period's days that are not Sundays), drawn as a "Realizado" bar over a
// "Meta" bar of 100 per day with sales. An operator linked to a seller sees that seller only. The
// chart prints on the default printer after a question and saves as PNG or BMP.

#include "platform/ui/Form.h"
#include "sales_reports/MetasVendedor.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;

namespace chart {
class Grafico;
}

class T_frmGrafMetaVendedor : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmGrafMetaVendedor(QWidget* parent = nullptr);

    QComboBox *cboFilial = nullptr, *cboVendedor = nullptr;
    QDateEdit *dtInicial = nullptr, *dtFinal = nullptr;
    QCheckBox* chk3D;
    QPushButton *BitBtn1, *btSair, *btImprimir, *btSalvar;
    chart::Grafico* Chart1;
    QMenu* PopupMenu1;

    QString mensagem;
    const metas::Desempenho& desempenho() const { return d_; }

    void BitBtn1Click();
    void chk3DClick();
    void btImprimirClick();
    void btSalvarClick();
    void cboFilialEnter();
    void cboVendedorEnter();
    void dtFinalEnter();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    metas::Desempenho d_;
};
