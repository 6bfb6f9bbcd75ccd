#pragma once
// The panel "Importação dados Coletor" of the stock count window: where the read quantities go
// ("Prateleiras" or "Depósito"), the import of the collector file into the count whose number the
// window's field holds (stock/Coletor.h), the help text and "&Sair".

#include <QFrame>
#include <functional>

class QPushButton;
class QRadioButton;

class PainelColetor : public QFrame {
    Q_OBJECT
public:
    explicit PainelColetor(QWidget* parent);

    std::function<qint64()> numero;   // the count to write into
    std::function<void()> aoTerminar; // after an import that reached the archive step: reopen the count

    QPushButton* btAjuda; // "?"
    QRadioButton* rdPrateleiras;
    QRadioButton* rdDeposito;
    QPushButton* btCarregar; // "Carrega itens do coletor de dados"
    QPushButton* btSair;

    void btAjudaClick();
    void btCarregarClick();

    // The help text, as the "?" shows it.
    static QString textoAjuda();
};
