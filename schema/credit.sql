-- Customer credit and receipts. Until their registers are built, the black list carries the columns
-- the customer record reads (rows with excluido 'N' are in force, matched by CPF or CNPJ) and the
-- collectors table the columns read so far (the expense chart offers every collector for a commission
-- sub-account).

CREATE TABLE IF NOT EXISTS listanegra (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  nome VARCHAR(50) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  excluido CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_listanegra_cpf (cpf),
  KEY ix_listanegra_cnpj (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cobradores (
  codigo VARCHAR(3) NOT NULL PRIMARY KEY,
  nome VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
