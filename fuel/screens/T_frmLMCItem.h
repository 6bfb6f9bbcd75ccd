#pragma once
// The daily sheet of the LMC book for one fuel and day: the pump price, the buttons that open the tank
// measurements, receipts and nozzle readings, and "Salvar", which computes the sheet's items from those
// lines, writes the day and shows its restrictions. Opened modally from the LMC list; opening it first
// puts on the day what the fuellings say (nozzle lines, the nozzles' price: fuel/LeiturasLmc.h), then
// saves at once.

#include "fuel/LinhasLmc.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class T_frmLMCItem : public ui::Form {
    Q_OBJECT
public:
    T_frmLMCItem(QWidget* parent, int lmcId);

    QLabel *lblProduto, *lblData;
    QLineEdit* txtPrecoBomba;
    QLineEdit *txtEstoqueAbertura, *txtTotalRecebido, *txtVolumeDisponivel, *txtVendasDia, *txtEstoqueEscritural,
        *txtEstoqueFechamento, *txtPerdasSobras, *txtValorVendas;
    QPushButton *btnInformarAbertura, *btnInformarRecebido, *btnInformarVendas, *btnInformarFechamento;
    QPushButton *btnSalvar, *btnSair;
    QLabel* lblRestricoes;

    // The LMC list's refresh, run after each save.
    std::function<void()> aoSalvar;

    void btnSalvarClick();
    void btnInformarTanquesClick();
    void btnInformarRecebidoClick();
    void btnInformarVendasClick();
    const postos::DiaLmc& dia() const { return dia_; }

protected:
    void primeiraExibicao() override;

private:
    int lmcId_;
    postos::DiaLmc dia_;
};
