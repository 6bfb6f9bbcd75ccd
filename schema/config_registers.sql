-- Reference tables kept by the small register screens of the configuration.

-- Sales classes of each branch: a 4-digit code unique within the branch.
CREATE TABLE IF NOT EXISTS classe (
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(4) NOT NULL DEFAULT '',
  descricao VARCHAR(20) NOT NULL DEFAULT '',
  percentual DECIMAL(15,2) NOT NULL DEFAULT 0,
  somar CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
