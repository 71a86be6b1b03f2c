<< Composant Plakoran >>
¤#Version¤
8·4·
ORVATEK-PN-84·Varnelis·
Version 8.4·
¤#Autre¤
100·200·
7·3·4·250·DIP-2·Type·U·0·Fab·img·Com·90·1·0·0·
Nom1·-127·-500·1·0·Arial·300·0·0·0·0·
Val·-127·-200·1·6·Arial·300·0·0·1·0·
F3·0·0·0·0·Arial·250·90·255·0·0·
F4·0·0·0·2·Arial·250·0·0·0·0·
¤#Pastille¤
0·0·1·0·0··0·3·1·160·160·18·160·160·0·80·80·0·0·0·0·0·0·
¤#FIN¤
