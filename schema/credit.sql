-- Customer credit and receipts. Until the collectors register is built, the collectors table carries the
-- columns read so far: the expense chart offers every collector for a commission sub-account.

CREATE TABLE IF NOT EXISTS cobradores (
  codigo VARCHAR(3) NOT NULL PRIMARY KEY,
  nome VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
