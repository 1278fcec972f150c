// The fixed entries of the sprite-name tables. Each text is kept in the
// service code page (949); the comment shows it in Hangul.

#include "session/session_name_data.h"

namespace {

constexpr CSlotName kBodySpriteNames[] = {
    {0, 0, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                            // 초보자
    {1, 1, "\xB0\xCB\xBB\xE7"},                                                    // 검사
    {2, 2, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                            // 마법사
    {3, 3, "\xB1\xC3\xBC\xF6"},                                                    // 궁수
    {4, 4, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                            // 성직자
    {5, 5, "\xBB\xF3\xC0\xCE"},                                                    // 상인
    {6, 6, "\xB5\xB5\xB5\xCF"},                                                    // 도둑
    {7, 7, "\xB1\xE2\xBB\xE7"},                                                    // 기사
    {8, 8, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                    // 프리스트
    {9, 9, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                            // 위저드
    {10, 10, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                          // 제철공
    {11, 11, "\xC7\xE5\xC5\xCD"},                                                  // 헌터
    {12, 12, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                          // 어세신
    {13, 13, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                 // 페코페코_기사
    {14, 14, "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                          // 크루세이더
    {15, 15, "\xB8\xF9\xC5\xA9"},                                                  // 몽크
    {16, 16, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                          // 세이지
    {17, 17, "\xB7\xCE\xB1\xD7"},                                                  // 로그
    {18, 18, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                  // 연금술사
    {19, 19, "\xB9\xD9\xB5\xE5"},                                                  // 바드
    {20, 20, "\xB9\xAB\xC8\xF1"},                                                  // 무희
    {21, 21, "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 신페코크루세이더
    {22, 22, "\xB0\xE1\xC8\xA5"},                                                  // 결혼
    {23, 23, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                          // 슈퍼노비스
    {24, 24, "\xB0\xC7\xB3\xCA"},                                                  // 건너
    {25, 25, "\xB4\xD1\xC0\xDA"},                                                  // 닌자
    {26, 26, "\xBB\xEA\xC5\xB8"},                                                  // 산타
    {27, 27, "\xBF\xA9\xB8\xA7"},                                                  // 여름
    {28, 28, "\xC7\xD1\xBA\xB9"},                                                  // 한복
    {29, 29, "\xBF\xC1\xC5\xE4\xB9\xF6\xC6\xD0\xBD\xBA\xC6\xAE"},                  // 옥토버패스트
    {30, 30,
     "\xBF\xA9\xB8\xA7"
     "2"},                                                                         // 여름2
    {51, 51, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                          // 초보자
    {52, 52, "\xB0\xCB\xBB\xE7"},                                                  // 검사
    {53, 53, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                          // 마법사
    {54, 54, "\xB1\xC3\xBC\xF6"},                                                  // 궁수
    {55, 55, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                          // 성직자
    {56, 56, "\xBB\xF3\xC0\xCE"},                                                  // 상인
    {57, 57, "\xB5\xB5\xB5\xCF"},                                                  // 도둑
    {58, 58, "\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE"},                          // 로드나이트
    {59, 59, "\xC7\xCF\xC0\xCC\xC7\xC1\xB8\xAE"},                                  // 하이프리
    {60, 60, "\xC7\xCF\xC0\xCC\xC0\xA7\xC0\xFA\xB5\xE5"},                          // 하이위저드
    {61, 61, "\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBA\xB9\xCC\xBD\xBA"},                  // 화이트스미스
    {62, 62, "\xBD\xBA\xB3\xAA\xC0\xCC\xC6\xDB"},                                  // 스나이퍼
    {63, 63, "\xBE\xEE\xBD\xD8\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},                  // 어쌔신크로스
    {64, 64, "\xB7\xCE\xB5\xE5\xC6\xE4\xC4\xDA"},                                  // 로드페코
    {65, 65, "\xC6\xC8\xB6\xF3\xB5\xF2"},                                          // 팔라딘
    {66, 66, "\xC3\xA8\xC7\xC7\xBF\xC2"},                                          // 챔피온
    {67, 67, "\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                                  // 프로페서
    {68, 68, "\xBD\xBA\xC5\xE4\xC4\xBF"},                                          // 스토커
    {69, 69, "\xC5\xA9\xB8\xAE\xBF\xA1\xC0\xCC\xC5\xCD"},                          // 크리에이터
    {70, 70, "\xC5\xAC\xB6\xF3\xBF\xEE"},                                          // 클라운
    {71, 71, "\xC1\xFD\xBD\xC3"},                                                  // 집시
    {72, 72, "\xC6\xE4\xC4\xDA\xC6\xC8\xB6\xF3\xB5\xF2"},                          // 페코팔라딘
    {73, 73, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                          // 초보자
    {74, 74, "\xB0\xCB\xBB\xE7"},                                                  // 검사
    {75, 75, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                          // 마법사
    {76, 76, "\xB1\xC3\xBC\xF6"},                                                  // 궁수
    {77, 77, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                          // 성직자
    {78, 78, "\xBB\xF3\xC0\xCE"},                                                  // 상인
    {79, 79, "\xB5\xB5\xB5\xCF"},                                                  // 도둑
    {80, 80, "\xB1\xE2\xBB\xE7"},                                                  // 기사
    {81, 81, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                  // 프리스트
    {82, 82, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                          // 위저드
    {83, 83, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                          // 제철공
    {84, 84, "\xC7\xE5\xC5\xCD"},                                                  // 헌터
    {85, 85, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                          // 어세신
    {86, 86, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                 // 페코페코_기사
    {87, 87, "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                          // 크루세이더
    {88, 88, "\xB8\xF9\xC5\xA9"},                                                  // 몽크
    {89, 89, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                          // 세이지
    {90, 90, "\xB7\xCE\xB1\xD7"},                                                  // 로그
    {91, 91, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                  // 연금술사
    {92, 92, "\xB9\xD9\xB5\xE5"},                                                  // 바드
    {93, 93, "\xB9\xAB\xC8\xF1\xB9\xD9\xC1\xF6"},                                  // 무희바지
    {94, 94, "\xB1\xB8\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 구페코크루세이더
    {95, 95, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                          // 슈퍼노비스
    {96, 96, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                  // 태권소년
    {97, 97, "\xB1\xC7\xBC\xBA"},                                                  // 권성
    {98, 98, "\xB1\xC7\xBC\xBA\xC0\xB6\xC7\xD5"},                                  // 권성융합
    {99, 99, "\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                                  // 소울링커
    {100, 100, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                        // 성직자
    {101, 101, "\xB1\xE2\xBB\xE7"},                                                // 기사
    {102, 102, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                        // 세이지
    {104, 104, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                                // 룬나이트
    {105, 105, "\xBF\xF6\xB7\xCF"},                                                // 워록
    {106, 106, "\xB7\xB9\xC0\xCE\xC1\xAE"},                                        // 레인져
    {107, 107, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3"},                                // 아크비숍
    {108, 108, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                        // 미케닉
    {109, 109, "\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},                // 길로틴크로스
    {110, 110, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                                // 룬나이트
    {111, 111, "\xBF\xF6\xB7\xCF"},                                                // 워록
    {112, 112, "\xB7\xB9\xC0\xCE\xC1\xAE"},                                        // 레인져
    {113, 113, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3"},                                // 아크비숍
    {114, 114, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                        // 미케닉
    {115, 115, "\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},                // 길로틴크로스
    {116, 116, "\xB0\xA1\xB5\xE5"},                                                // 가드
    {117, 117, "\xBC\xD2\xBC\xAD\xB7\xAF"},                                        // 소서러
    {118, 118, "\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                                // 민스트럴
    {119, 119, "\xBF\xF8\xB4\xF5\xB7\xAF"},                                        // 원더러
    {120, 120, "\xBD\xB4\xB6\xF3"},                                                // 슈라
    {121, 121, "\xC1\xA6\xB3\xD7\xB8\xAF"},                                        // 제네릭
    {122, 122, "\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},                // 쉐도우체이서
    {123, 123, "\xB0\xA1\xB5\xE5"},                                                // 가드
    {124, 124, "\xBC\xD2\xBC\xAD\xB7\xAF"},                                        // 소서러
    {125, 125, "\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                                // 민스트럴
    {126, 126, "\xBF\xF8\xB4\xF5\xB7\xAF"},                                        // 원더러
    {127, 127, "\xBD\xB4\xB6\xF3"},                                                // 슈라
    {128, 128, "\xC1\xA6\xB3\xD7\xB8\xAF"},                                        // 제네릭
    {129, 129, "\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},                // 쉐도우체이서
    {130, 131, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE\xBB\xDA\xB6\xEC"},                // 룬나이트쁘띠
    {132, 133, "\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5"},                        // 그리폰가드
    {134, 135, "\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB"},                        // 레인져늑대
    {136, 137, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                // 마도기어
    {138, 139,
     "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE\xBB\xDA\xB6\xEC"
     "2"},  // 룬나이트쁘띠2
    {140, 141,
     "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE\xBB\xDA\xB6\xEC"
     "3"},  // 룬나이트쁘띠3
    {142, 143,
     "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE\xBB\xDA\xB6\xEC"
     "4"},  // 룬나이트쁘띠4
    {144, 145,
     "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE\xBB\xDA\xB6\xEC"
     "5"},                                                                                   // 룬나이트쁘띠5
    {146, 146, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                                          // 룬나이트
    {147, 147, "\xBF\xF6\xB7\xCF"},                                                          // 워록
    {148, 148, "\xB7\xB9\xC0\xCE\xC1\xAE"},                                                  // 레인져
    {149, 149, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3"},                                          // 아크비숍
    {150, 150, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                                  // 미케닉
    {151, 151, "\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},                          // 길로틴크로스
    {152, 152, "\xB0\xA1\xB5\xE5"},                                                          // 가드
    {153, 153, "\xBC\xD2\xBC\xAD\xB7\xAF"},                                                  // 소서러
    {154, 154, "\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                                          // 민스트럴
    {155, 155, "\xBF\xF8\xB4\xF5\xB7\xAF"},                                                  // 원더러
    {156, 156, "\xBD\xB4\xB6\xF3"},                                                          // 슈라
    {157, 157, "\xC1\xA6\xB3\xD7\xB8\xAF"},                                                  // 제네릭
    {158, 158, "\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},                          // 쉐도우체이서
    {159, 159, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE\xBB\xDA\xB6\xEC"},                          // 룬나이트쁘띠
    {160, 160, "\xB1\xD7\xB8\xAE\xC6\xF9\xB0\xA1\xB5\xE5"},                                  // 그리폰가드
    {161, 161, "\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB"},                                  // 레인져늑대
    {162, 162, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                          // 마도기어
    {164, 164, "\xB5\xCE\xB2\xA8\xBA\xF1\xB4\xD1\xC0\xDA"},                                  // 두꺼비닌자
    {165, 165, "\xC6\xE4\xC4\xDA\xB0\xC7\xB3\xCA"},                                          // 페코건너
    {166, 166, "\xC6\xE4\xC4\xDA\xB0\xCB\xBB\xE7"},                                          // 페코검사
    {167, 167, "\xB5\xCE\xB2\xA8\xBA\xF1\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                  // 두꺼비소울링커
    {168, 168, "\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBA\xB9\xCC\xBD\xBA\xB8\xE4\xB5\xC5\xC1\xF6"},  // 화이트스미스멧돼지
    {169, 169, "\xBB\xF3\xC0\xCE\xB8\xE4\xB5\xC5\xC1\xF6"},                                  // 상인멧돼지
    {170, 170, "\xC1\xA6\xB3\xD7\xB8\xAF\xB8\xE4\xB5\xC5\xC1\xF6"},                          // 제네릭멧돼지
    {171, 171, "\xC5\xA9\xB8\xAE\xBF\xA1\xC0\xCC\xC5\xCD\xB8\xE4\xB5\xC5\xC1\xF6"},          // 크리에이터멧돼지
    {172, 172, "\xC5\xB8\xC1\xB6\xB1\xC3\xBC\xF6"},                                          // 타조궁수
    {173, 173, "\xB1\xC7\xBC\xBA\xC6\xF7\xB8\xB5"},                                          // 권성포링
    {174, 174, "\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                                  // 노비스포링
    {175, 175, "\xB8\xF9\xC5\xA9\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 몽크알파카
    {176, 176, "\xBA\xB9\xBB\xE7\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 복사알파카
    {177, 177, "\xBD\xB4\xB6\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 슈라알파카
    {178, 178, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                  // 슈퍼노비스포링
    {179, 179, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                  // 아크비숍알파카
    {180, 180, "\xBF\xA9\xBF\xEC\xB8\xB6\xB9\xFD\xBB\xE7"},                                  // 여우마법사
    {181, 181, "\xBF\xA9\xBF\xEC\xBC\xBC\xC0\xCC\xC1\xF6"},                                  // 여우세이지
    {182, 182, "\xBF\xA9\xBF\xEC\xBC\xD2\xBC\xAD\xB7\xAF"},                                  // 여우소서러
    {183, 183, "\xBF\xA9\xBF\xEC\xBF\xF6\xB7\xCF"},                                          // 여우워록
    {184, 184, "\xBF\xA9\xBF\xEC\xC0\xA7\xC0\xFA\xB5\xE5"},                                  // 여우위저드
    {185, 185, "\xBF\xA9\xBF\xEC\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                          // 여우프로페서
    {186, 186, "\xBF\xA9\xBF\xEC\xC7\xCF\xC0\xCC\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 여우하이위저드
    {187, 187, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\xB8\xE4\xB5\xC5\xC1\xF6"},                  // 연금술사멧돼지
    {188, 188, "\xC1\xA6\xC3\xB6\xB0\xF8\xB8\xE4\xB5\xC5\xC1\xF6"},                          // 제철공멧돼지
    {189, 189, "\xC3\xA8\xC7\xC7\xBF\xC2\xBE\xCB\xC6\xC4\xC4\xAB"},                          // 챔피온알파카
    {190, 190,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스길로틴크로스
    {191, 191, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB5\xB5\xB5\xCF"},                        // 켈베로스도둑
    {192, 192, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB7\xCE\xB1\xD7"},                        // 켈베로스로그
    {193, 193,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},  // 켈베로스쉐도우체이서
    {194, 194, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xBA\xC5\xE4\xC4\xBF"},                // 켈베로스스토커
    {195, 195, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBE\xEE\xBD\xEA\xBD\xC5"},                // 켈베로스어쎄신
    {196, 196,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBE\xEE\xBD\xEA\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스어쎄신크로스
    {197, 197, "\xC5\xB8\xC1\xB6\xB9\xAB\xC8\xF1"},                                        // 타조무희
    {198, 198, "\xC5\xB8\xC1\xB6\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                        // 타조민스트럴
    {199, 199, "\xC5\xB8\xC1\xB6\xB9\xD9\xB5\xE5"},                                        // 타조바드
    {200, 200, "\xC5\xB8\xC1\xB6\xBD\xBA\xB3\xAA\xC0\xCC\xC6\xDB"},                        // 타조스나이퍼
    {201, 201, "\xC5\xB8\xC1\xB6\xBF\xF8\xB4\xF5\xB7\xAF"},                                // 타조원더러
    {202, 202, "\xC5\xB8\xC1\xB6\xC2\xA4\xBD\xC3"},                                        // 타조짚시
    {203, 203, "\xC5\xB8\xC1\xB6\xC5\xA9\xB6\xF3\xBF\xEE"},                                // 타조크라운
    {204, 204, "\xC5\xB8\xC1\xB6\xC7\xE5\xC5\xCD"},                                        // 타조헌터
    {205, 205, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\xC6\xF7\xB8\xB5"},                        // 태권소년포링
    {206, 206, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\xBE\xCB\xC6\xC4\xC4\xAB"},                // 프리스트알파카
    {207, 207, "\xC7\xCF\xC0\xCC\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\xBE\xCB\xC6\xC4\xC4\xAB"},  // 하이프리스트알파카
    {208, 208, "\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                                  // 노비스포링
    {209, 209, "\xC6\xE4\xC4\xDA\xB0\xCB\xBB\xE7"},                                          // 페코검사
    {210, 210, "\xBF\xA9\xBF\xEC\xB8\xB6\xB9\xFD\xBB\xE7"},                                  // 여우마법사
    {211, 211, "\xC5\xB8\xC1\xB6\xB1\xC3\xBC\xF6"},                                          // 타조궁수
    {212, 212, "\xBA\xB9\xBB\xE7\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 복사알파카
    {213, 213, "\xBB\xF3\xC0\xCE\xB8\xE4\xB5\xC5\xC1\xF6"},                                  // 상인멧돼지
    {214, 214, "\xC5\xB8\xC1\xB6\xC7\xE5\xC5\xCD"},                                          // 타조헌터
    {215, 215, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBE\xEE\xBD\xEA\xBD\xC5"},                  // 켈베로스어쎄신
    {216, 216, "\xB8\xF9\xC5\xA9\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 몽크알파카
    {217, 217, "\xBF\xA9\xBF\xEC\xBC\xBC\xC0\xCC\xC1\xF6"},                                  // 여우세이지
    {218, 218, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB7\xCE\xB1\xD7"},                          // 켈베로스로그
    {219, 219, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\xB8\xE4\xB5\xC5\xC1\xF6"},                  // 연금술사멧돼지
    {220, 220, "\xC5\xB8\xC1\xB6\xB9\xD9\xB5\xE5"},                                          // 타조바드
    {221, 221, "\xC5\xB8\xC1\xB6\xB9\xAB\xC8\xF1"},                                          // 타조무희
    {222, 222, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                  // 슈퍼노비스포링
    {223, 223, "\xBF\xA9\xBF\xEC\xBF\xF6\xB7\xCF"},                                          // 여우워록
    {224, 224, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                  // 아크비숍알파카
    {225, 225,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스길로틴크로스
    {226, 226, "\xBF\xA9\xBF\xEC\xBC\xD2\xBC\xAD\xB7\xAF"},                                // 여우소서러
    {227, 227, "\xC5\xB8\xC1\xB6\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                        // 타조민스트럴
    {228, 228, "\xC5\xB8\xC1\xB6\xBF\xF8\xB4\xF5\xB7\xAF"},                                // 타조원더러
    {229, 229, "\xBD\xB4\xB6\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                                // 슈라알파카
    {230, 230, "\xC1\xA6\xB3\xD7\xB8\xAF\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 제네릭멧돼지
    {231, 231, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB5\xB5\xB5\xCF"},                        // 켈베로스도둑
    {232, 232,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},  // 켈베로스쉐도우체이서
    {233, 233, "\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                                // 노비스포링
    {234, 234, "\xC6\xE4\xC4\xDA\xB0\xCB\xBB\xE7"},                                        // 페코검사
    {235, 235, "\xBF\xA9\xBF\xEC\xB8\xB6\xB9\xFD\xBB\xE7"},                                // 여우마법사
    {236, 236, "\xC5\xB8\xC1\xB6\xB1\xC3\xBC\xF6"},                                        // 타조궁수
    {237, 237, "\xBA\xB9\xBB\xE7\xBE\xCB\xC6\xC4\xC4\xAB"},                                // 복사알파카
    {238, 238, "\xBB\xF3\xC0\xCE\xB8\xE4\xB5\xC5\xC1\xF6"},                                // 상인멧돼지
    {239, 239, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB5\xB5\xB5\xCF"},                        // 켈베로스도둑
    {240, 241, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                                // 슈퍼노비스
    {242, 243, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                // 슈퍼노비스포링
    {244, 244, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\xBE\xCB\xC6\xC4\xC4\xAB"},                // 프리스트알파카
    {245, 245, "\xBF\xA9\xBF\xEC\xC0\xA7\xC0\xFA\xB5\xE5"},                                // 여우위저드
    {246, 246, "\xC1\xA6\xC3\xB6\xB0\xF8\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 제철공멧돼지
    {247, 247, "\xB9\xCC\xC4\xC9\xB4\xD0\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 미케닉멧돼지
    {248, 248, "\xC5\xB8\xC1\xB6\xB7\xB9\xC0\xCE\xC1\xAE"},                                // 타조레인져
    {249, 249, "\xBB\xE7\xC0\xDA\xB1\xE2\xBB\xE7"},                                        // 사자기사
    {250, 250, "\xBB\xE7\xC0\xDA\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE"},                // 사자로드나이트
    {251, 251, "\xBB\xE7\xC0\xDA\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                        // 사자로얄가드
    {252, 252, "\xBB\xE7\xC0\xDA\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                        // 사자룬나이트
    {253, 253, "\xBB\xE7\xC0\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                // 사자크루세이더
    {254, 254, "\xBB\xE7\xC0\xDA\xC6\xC8\xB6\xF3\xB5\xF2"},                                // 사자팔라딘
    {255, 255, "\xB9\xCC\xC4\xC9\xB4\xD0\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 미케닉멧돼지
    {256, 256, "\xC5\xB8\xC1\xB6\xB7\xB9\xC0\xCE\xC1\xAE"},                                // 타조레인져
    {257, 257, "\xBB\xE7\xC0\xDA\xB1\xE2\xBB\xE7"},                                        // 사자기사
    {258, 258, "\xBB\xE7\xC0\xDA\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                        // 사자로얄가드
    {259, 259, "\xBB\xE7\xC0\xDA\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                        // 사자룬나이트
    {260, 260, "\xBB\xE7\xC0\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                // 사자크루세이더
    {261, 261, "kagerou"},                                                                 // kagerou
    {262, 262, "oboro"},                                                                   // oboro
    {263, 263, "frog_kagerou"},                                                            // frog_kagerou
    {264, 264, "frog_oboro"},                                                              // frog_oboro
    {265, 265, "rebellion"},                                                               // rebellion
    {266, 266, "peco_rebellion"},                                                          // peco_rebellion
    {268, 268, "summoner"},                                                                // summoner
    {269, 269, "cart_summoner"},                                                           // cart_summoner
    {270, 270, "summoner"},                                                                // summoner
    {271, 271, "cart_summoner"},                                                           // cart_summoner
    {272, 272, "\xB4\xD1\xC0\xDA"},                                                        // 닌자
    {273, 273, "kagerou"},                                                                 // kagerou
    {274, 274, "oboro"},                                                                   // oboro
    {275, 275, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
    {276, 276, "\xB1\xC7\xBC\xBA"},                                                        // 권성
    {277, 277, "\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                                        // 소울링커
    {278, 278, "\xB0\xC7\xB3\xCA"},                                                        // 건너
    {279, 279, "rebellion"},                                                               // rebellion
    {280, 280, "\xB5\xCE\xB2\xA8\xBA\xF1\xB4\xD1\xC0\xDA"},                                // 두꺼비닌자
    {281, 281, "frog_kagerou"},                                                            // frog_kagerou
    {282, 282, "frog_oboro"},                                                              // frog_oboro
    {283, 283, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\xC6\xF7\xB8\xB5"},                        // 태권소년포링
    {284, 284, "\xB1\xC7\xBC\xBA\xC6\xF7\xB8\xB5"},                                        // 권성포링
    {285, 285, "\xB5\xCE\xB2\xA8\xBA\xF1\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                // 두꺼비소울링커
    {286, 286, "\xC6\xE4\xC4\xDA\xB0\xC7\xB3\xCA"},                                        // 페코건너
    {287, 287, "peco_rebellion"},                                                          // peco_rebellion
    {288, 288, "\xB1\xC7\xBC\xBA\xC0\xB6\xC7\xD5"},                                        // 권성융합
};
constexpr CSlotName kJobSpriteNames[] = {
    {1, 1, "\xB0\xCB\xBB\xE7"},                                                              // 검사
    {2, 2, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                                      // 마법사
    {3, 3, "\xB1\xC3\xBC\xF6"},                                                              // 궁수
    {4, 4, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                                      // 성직자
    {5, 5, "\xBB\xF3\xC0\xCE"},                                                              // 상인
    {6, 6, "\xB5\xB5\xB5\xCF"},                                                              // 도둑
    {7, 7, "\xB1\xE2\xBB\xE7"},                                                              // 기사
    {8, 8, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                              // 프리스트
    {9, 9, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                                      // 위저드
    {10, 10, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                                    // 제철공
    {11, 11, "\xC7\xE5\xC5\xCD"},                                                            // 헌터
    {12, 12, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                                    // 어세신
    {13, 13, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                           // 페코페코_기사
    {14, 14, "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                                    // 크루세이더
    {15, 15, "\xB8\xF9\xC5\xA9"},                                                            // 몽크
    {16, 16, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                                    // 세이지
    {17, 17, "\xB7\xCE\xB1\xD7"},                                                            // 로그
    {18, 18, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                            // 연금술사
    {19, 19, "\xB9\xD9\xB5\xE5"},                                                            // 바드
    {20, 20, "\xB9\xAB\xC8\xF1"},                                                            // 무희
    {21, 21, "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},            // 신페코크루세이더
    {22, 22, "\xB0\xE1\xC8\xA5"},                                                            // 결혼
    {23, 23, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                    // 초보자
    {24, 24, "\xB0\xC7\xB3\xCA"},                                                            // 건너
    {25, 25, "\xB4\xD1\xC0\xDA"},                                                            // 닌자
    {26, 30, "\xB0\xE1\xC8\xA5"},                                                            // 결혼
    {51, 51, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                    // 초보자
    {52, 52, "\xB0\xCB\xBB\xE7"},                                                            // 검사
    {53, 53, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                                    // 마법사
    {54, 54, "\xB1\xC3\xBC\xF6"},                                                            // 궁수
    {55, 55, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                                    // 성직자
    {56, 56, "\xBB\xF3\xC0\xCE"},                                                            // 상인
    {57, 57, "\xB5\xB5\xB5\xCF"},                                                            // 도둑
    {58, 58, "\xB1\xE2\xBB\xE7"},                                                            // 기사
    {59, 59, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                            // 프리스트
    {60, 60, "\xC7\xCF\xC0\xCC\xC0\xA7\xC0\xFA\xB5\xE5"},                                    // 하이위저드
    {61, 61, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                                    // 제철공
    {62, 62, "\xC7\xE5\xC5\xCD"},                                                            // 헌터
    {63, 63, "\xBE\xEE\xBC\xBC\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},                            // 어세신크로스
    {64, 64, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                           // 페코페코_기사
    {65, 65, "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                                    // 크루세이더
    {66, 66, "\xB8\xF9\xC5\xA9"},                                                            // 몽크
    {67, 67, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                                    // 세이지
    {68, 68, "\xB7\xCE\xB1\xD7"},                                                            // 로그
    {69, 69, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                            // 연금술사
    {70, 70, "\xB9\xD9\xB5\xE5"},                                                            // 바드
    {71, 71, "\xB9\xAB\xC8\xF1"},                                                            // 무희
    {72, 72, "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},            // 신페코크루세이더
    {73, 73, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                    // 초보자
    {74, 74, "\xB0\xCB\xBB\xE7"},                                                            // 검사
    {75, 75, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                                    // 마법사
    {76, 76, "\xB1\xC3\xBC\xF6"},                                                            // 궁수
    {77, 77, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                                    // 성직자
    {78, 78, "\xBB\xF3\xC0\xCE"},                                                            // 상인
    {79, 79, "\xB5\xB5\xB5\xCF"},                                                            // 도둑
    {80, 80, "\xB1\xE2\xBB\xE7"},                                                            // 기사
    {81, 81, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                            // 프리스트
    {82, 82, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                                    // 위저드
    {83, 83, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                                    // 제철공
    {84, 84, "\xC7\xE5\xC5\xCD"},                                                            // 헌터
    {85, 85, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                                    // 어세신
    {86, 86, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                           // 페코페코_기사
    {87, 87, "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                                    // 크루세이더
    {88, 88, "\xB8\xF9\xC5\xA9"},                                                            // 몽크
    {89, 89, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                                    // 세이지
    {90, 90, "\xB7\xCE\xB1\xD7"},                                                            // 로그
    {91, 91, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                            // 연금술사
    {92, 92, "\xB9\xD9\xB5\xE5"},                                                            // 바드
    {93, 93, "\xB9\xAB\xC8\xF1"},                                                            // 무희
    {94, 94, "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},            // 신페코크루세이더
    {95, 95, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                    // 초보자
    {96, 98, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                            // 태권소년
    {99, 99, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                                    // 위저드
    {100, 100, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                                  // 성직자
    {101, 101, "\xB1\xE2\xBB\xE7"},                                                          // 기사
    {102, 102, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                                  // 세이지
    {104, 104, "\xB1\xE2\xBB\xE7"},                                                          // 기사
    {105, 105, "\xBF\xF6\xB7\xCF"},                                                          // 워록
    {106, 106, "\xC7\xE5\xC5\xCD"},                                                          // 헌터
    {107, 107, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                          // 프리스트
    {108, 108, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                          // 마도기어
    {109, 109, "\xBE\xEE\xBC\xBC\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},                          // 어세신크로스
    {110, 110, "\xB1\xE2\xBB\xE7"},                                                          // 기사
    {111, 111, "\xBF\xF6\xB7\xCF"},                                                          // 워록
    {112, 112, "\xC7\xE5\xC5\xCD"},                                                          // 헌터
    {113, 113, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                          // 프리스트
    {114, 114, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                          // 마도기어
    {115, 115, "\xBE\xEE\xBC\xBC\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},                          // 어세신크로스
    {116, 116, "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                                  // 크루세이더
    {117, 117, "\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                                          // 프로페서
    {118, 118, "\xB9\xD9\xB5\xE5"},                                                          // 바드
    {119, 119, "\xB9\xAB\xC8\xF1"},                                                          // 무희
    {120, 120, "\xB8\xF9\xC5\xA9"},                                                          // 몽크
    {121, 121, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                          // 연금술사
    {122, 122, "\xB7\xCE\xB1\xD7"},                                                          // 로그
    {123, 123, "\xB0\xA1\xB5\xE5"},                                                          // 가드
    {124, 124, "\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                                          // 프로페서
    {125, 125, "\xB9\xD9\xB5\xE5"},                                                          // 바드
    {126, 126, "\xB9\xAB\xC8\xF1"},                                                          // 무희
    {127, 127, "\xB8\xF9\xC5\xA9"},                                                          // 몽크
    {128, 128, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                          // 연금술사
    {129, 129, "\xB7\xCE\xB1\xD7"},                                                          // 로그
    {130, 131, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                         // 페코페코_기사
    {132, 133, "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},          // 신페코크루세이더
    {134, 135, "\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB"},                                  // 레인져늑대
    {136, 137, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                                  // 제철공
    {138, 145, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                         // 페코페코_기사
    {146, 146, "\xB1\xE2\xBB\xE7"},                                                          // 기사
    {147, 147, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                                  // 위저드
    {148, 148, "\xC7\xE5\xC5\xCD"},                                                          // 헌터
    {149, 149, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                          // 프리스트
    {150, 150, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                          // 마도기어
    {151, 151, "\xBE\xEE\xBC\xBC\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},                          // 어세신크로스
    {152, 152, "\xB0\xA1\xB5\xE5"},                                                          // 가드
    {153, 153, "\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                                          // 프로페서
    {154, 154, "\xB9\xD9\xB5\xE5"},                                                          // 바드
    {155, 155, "\xB9\xAB\xC8\xF1"},                                                          // 무희
    {156, 156, "\xB8\xF9\xC5\xA9"},                                                          // 몽크
    {157, 157, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                          // 연금술사
    {158, 158, "\xB7\xCE\xB1\xD7"},                                                          // 로그
    {159, 159, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                         // 페코페코_기사
    {160, 160, "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},          // 신페코크루세이더
    {161, 161, "\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB"},                                  // 레인져늑대
    {162, 162, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                                  // 제철공
    {164, 164, "\xB5\xCE\xB2\xA8\xBA\xF1\xB4\xD1\xC0\xDA"},                                  // 두꺼비닌자
    {165, 165, "\xC6\xE4\xC4\xDA\xB0\xC7\xB3\xCA"},                                          // 페코건너
    {166, 166, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                         // 페코페코_기사
    {167, 167, "\xB5\xCE\xB2\xA8\xBA\xF1\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                  // 두꺼비소울링커
    {168, 168, "\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBA\xB9\xCC\xBD\xBA\xB8\xE4\xB5\xC5\xC1\xF6"},  // 화이트스미스멧돼지
    {169, 169, "\xBB\xF3\xC0\xCE\xB8\xE4\xB5\xC5\xC1\xF6"},                                  // 상인멧돼지
    {170, 170, "\xC1\xA6\xB3\xD7\xB8\xAF\xB8\xE4\xB5\xC5\xC1\xF6"},                          // 제네릭멧돼지
    {171, 171, "\xC5\xA9\xB8\xAE\xBF\xA1\xC0\xCC\xC5\xCD\xB8\xE4\xB5\xC5\xC1\xF6"},          // 크리에이터멧돼지
    {172, 172, "\xC5\xB8\xC1\xB6\xB1\xC3\xBC\xF6"},                                          // 타조궁수
    {173, 173, "\xB1\xC7\xBC\xBA\xC6\xF7\xB8\xB5"},                                          // 권성포링
    {174, 174, "\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                                  // 노비스포링
    {175, 175, "\xB8\xF9\xC5\xA9\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 몽크알파카
    {176, 176, "\xBA\xB9\xBB\xE7\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 복사알파카
    {177, 177, "\xBD\xB4\xB6\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 슈라알파카
    {178, 178, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                  // 슈퍼노비스포링
    {179, 179, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                  // 아크비숍알파카
    {180, 180, "\xBF\xA9\xBF\xEC\xB8\xB6\xB9\xFD\xBB\xE7"},                                  // 여우마법사
    {181, 181, "\xBF\xA9\xBF\xEC\xBC\xBC\xC0\xCC\xC1\xF6"},                                  // 여우세이지
    {182, 182, "\xBF\xA9\xBF\xEC\xBC\xD2\xBC\xAD\xB7\xAF"},                                  // 여우소서러
    {183, 183, "\xBF\xA9\xBF\xEC\xBF\xF6\xB7\xCF"},                                          // 여우워록
    {184, 184, "\xBF\xA9\xBF\xEC\xC0\xA7\xC0\xFA\xB5\xE5"},                                  // 여우위저드
    {185, 185, "\xBF\xA9\xBF\xEC\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                          // 여우프로페서
    {186, 186, "\xBF\xA9\xBF\xEC\xC7\xCF\xC0\xCC\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 여우하이위저드
    {187, 187, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\xB8\xE4\xB5\xC5\xC1\xF6"},                  // 연금술사멧돼지
    {188, 188, "\xC1\xA6\xC3\xB6\xB0\xF8\xB8\xE4\xB5\xC5\xC1\xF6"},                          // 제철공멧돼지
    {189, 189, "\xC3\xA8\xC7\xC7\xBF\xC2\xBE\xCB\xC6\xC4\xC4\xAB"},                          // 챔피온알파카
    {190, 190,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스길로틴크로스
    {191, 191, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB5\xB5\xB5\xCF"},                        // 켈베로스도둑
    {192, 192, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB7\xCE\xB1\xD7"},                        // 켈베로스로그
    {193, 193,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},  // 켈베로스쉐도우체이서
    {194, 194, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xBA\xC5\xE4\xC4\xBF"},                // 켈베로스스토커
    {195, 195, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBE\xEE\xBD\xEA\xBD\xC5"},                // 켈베로스어쎄신
    {196, 196,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBE\xEE\xBD\xEA\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스어쎄신크로스
    {197, 197, "\xC5\xB8\xC1\xB6\xB9\xAB\xC8\xF1"},                                        // 타조무희
    {198, 198, "\xC5\xB8\xC1\xB6\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                        // 타조민스트럴
    {199, 199, "\xC5\xB8\xC1\xB6\xB9\xD9\xB5\xE5"},                                        // 타조바드
    {200, 200, "\xC5\xB8\xC1\xB6\xBD\xBA\xB3\xAA\xC0\xCC\xC6\xDB"},                        // 타조스나이퍼
    {201, 201, "\xC5\xB8\xC1\xB6\xBF\xF8\xB4\xF5\xB7\xAF"},                                // 타조원더러
    {202, 202, "\xC5\xB8\xC1\xB6\xC2\xA4\xBD\xC3"},                                        // 타조짚시
    {203, 203, "\xC5\xB8\xC1\xB6\xC5\xA9\xB6\xF3\xBF\xEE"},                                // 타조크라운
    {204, 204, "\xC5\xB8\xC1\xB6\xC7\xE5\xC5\xCD"},                                        // 타조헌터
    {205, 205, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\xC6\xF7\xB8\xB5"},                        // 태권소년포링
    {206, 206, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\xBE\xCB\xC6\xC4\xC4\xAB"},                // 프리스트알파카
    {207, 207, "\xC7\xCF\xC0\xCC\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\xBE\xCB\xC6\xC4\xC4\xAB"},  // 하이프리스트알파카
    {208, 208, "\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                                  // 노비스포링
    {209, 209, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                         // 페코페코_기사
    {210, 210, "\xBF\xA9\xBF\xEC\xB8\xB6\xB9\xFD\xBB\xE7"},                                  // 여우마법사
    {211, 211, "\xC5\xB8\xC1\xB6\xB1\xC3\xBC\xF6"},                                          // 타조궁수
    {212, 212, "\xBA\xB9\xBB\xE7\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 복사알파카
    {213, 213, "\xBB\xF3\xC0\xCE\xB8\xE4\xB5\xC5\xC1\xF6"},                                  // 상인멧돼지
    {214, 214, "\xC5\xB8\xC1\xB6\xC7\xE5\xC5\xCD"},                                          // 타조헌터
    {215, 215, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBE\xEE\xBD\xEA\xBD\xC5"},                  // 켈베로스어쎄신
    {216, 216, "\xB8\xF9\xC5\xA9\xBE\xCB\xC6\xC4\xC4\xAB"},                                  // 몽크알파카
    {217, 217, "\xBF\xA9\xBF\xEC\xBC\xBC\xC0\xCC\xC1\xF6"},                                  // 여우세이지
    {218, 218, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB7\xCE\xB1\xD7"},                          // 켈베로스로그
    {219, 219, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\xB8\xE4\xB5\xC5\xC1\xF6"},                  // 연금술사멧돼지
    {220, 220, "\xC5\xB8\xC1\xB6\xB9\xD9\xB5\xE5"},                                          // 타조바드
    {221, 221, "\xC5\xB8\xC1\xB6\xB9\xAB\xC8\xF1"},                                          // 타조무희
    {222, 222, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                  // 슈퍼노비스포링
    {223, 223, "\xBF\xA9\xBF\xEC\xBF\xF6\xB7\xCF"},                                          // 여우워록
    {224, 224, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                  // 아크비숍알파카
    {225, 225,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스길로틴크로스
    {226, 226, "\xBF\xA9\xBF\xEC\xBC\xD2\xBC\xAD\xB7\xAF"},                                // 여우소서러
    {227, 227, "\xC5\xB8\xC1\xB6\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                        // 타조민스트럴
    {228, 228, "\xC5\xB8\xC1\xB6\xBF\xF8\xB4\xF5\xB7\xAF"},                                // 타조원더러
    {229, 229, "\xBD\xB4\xB6\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                                // 슈라알파카
    {230, 230, "\xC1\xA6\xB3\xD7\xB8\xAF\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 제네릭멧돼지
    {231, 231, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB5\xB5\xB5\xCF"},                        // 켈베로스도둑
    {232, 232,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},  // 켈베로스쉐도우체이서
    {233, 233, "\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                                // 노비스포링
    {234, 234, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},                       // 페코페코_기사
    {235, 235, "\xBF\xA9\xBF\xEC\xB8\xB6\xB9\xFD\xBB\xE7"},                                // 여우마법사
    {236, 236, "\xC5\xB8\xC1\xB6\xB1\xC3\xBC\xF6"},                                        // 타조궁수
    {237, 237, "\xBA\xB9\xBB\xE7\xBE\xCB\xC6\xC4\xC4\xAB"},                                // 복사알파카
    {238, 238, "\xBB\xF3\xC0\xCE\xB8\xE4\xB5\xC5\xC1\xF6"},                                // 상인멧돼지
    {239, 239, "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB5\xB5\xB5\xCF"},                        // 켈베로스도둑
    {240, 241, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                // 초보자
    {242, 243, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA\xC6\xF7\xB8\xB5"},                // 슈퍼노비스포링
    {244, 244, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\xBE\xCB\xC6\xC4\xC4\xAB"},                // 프리스트알파카
    {245, 245, "\xBF\xA9\xBF\xEC\xC0\xA7\xC0\xFA\xB5\xE5"},                                // 여우위저드
    {246, 246, "\xC1\xA6\xC3\xB6\xB0\xF8\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 제철공멧돼지
    {247, 247, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                        // 마도기어
    {248, 248, "\xC5\xB8\xC1\xB6\xB7\xB9\xC0\xCE\xC1\xAE"},                                // 타조레인져
    {249, 249, "\xBB\xE7\xC0\xDA\xB1\xE2\xBB\xE7"},                                        // 사자기사
    {250, 250, "\xBB\xE7\xC0\xDA\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE"},                // 사자로드나이트
    {251, 251, "\xBB\xE7\xC0\xDA\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                        // 사자로얄가드
    {252, 252, "\xBB\xE7\xC0\xDA\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                        // 사자룬나이트
    {253, 253, "\xBB\xE7\xC0\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                // 사자크루세이더
    {254, 254, "\xBB\xE7\xC0\xDA\xC6\xC8\xB6\xF3\xB5\xF2"},                                // 사자팔라딘
    {255, 255, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},                                        // 마도기어
    {256, 256, "\xC5\xB8\xC1\xB6\xB7\xB9\xC0\xCE\xC1\xAE"},                                // 타조레인져
    {257, 257, "\xBB\xE7\xC0\xDA\xB1\xE2\xBB\xE7"},                                        // 사자기사
    {258, 258, "\xBB\xE7\xC0\xDA\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                        // 사자로얄가드
    {259, 259, "\xBB\xE7\xC0\xDA\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                        // 사자룬나이트
    {260, 260, "\xBB\xE7\xC0\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},                // 사자크루세이더
    {261, 262, "\xB4\xD1\xC0\xDA"},                                                        // 닌자
    {263, 263, "frog_kagerou"},                                                            // frog_kagerou
    {264, 264, "frog_oboro"},                                                              // frog_oboro
    {265, 265, "rebellion"},                                                               // rebellion
    {266, 266, "peco_rebellion"},                                                          // peco_rebellion
    {268, 268, "summoner"},                                                                // summoner
    {269, 269, "cart_summoner"},                                                           // cart_summoner
    {270, 270, "summoner"},                                                                // summoner
    {271, 271, "cart_summoner"},                                                           // cart_summoner
    {272, 274, "\xB4\xD1\xC0\xDA"},                                                        // 닌자
    {275, 276, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
    {277, 277, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                                // 위저드
    {278, 278, "\xB0\xC7\xB3\xCA"},                                                        // 건너
    {279, 279, "rebellion"},                                                               // rebellion
    {280, 280, "\xB5\xCE\xB2\xA8\xBA\xF1\xB4\xD1\xC0\xDA"},                                // 두꺼비닌자
    {281, 281, "frog_kagerou"},                                                            // frog_kagerou
    {282, 282, "frog_oboro"},                                                              // frog_oboro
    {283, 283, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\xC6\xF7\xB8\xB5"},                        // 태권소년포링
    {284, 284, "\xB1\xC7\xBC\xBA\xC6\xF7\xB8\xB5"},                                        // 권성포링
    {285, 285, "\xB5\xCE\xB2\xA8\xBA\xF1\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                // 두꺼비소울링커
    {286, 286, "\xC6\xE4\xC4\xDA\xB0\xC7\xB3\xCA"},                                        // 페코건너
    {287, 287, "peco_rebellion"},                                                          // peco_rebellion
    {288, 288, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
};
constexpr CSlotName kWeaponFolderNames[] = {
    {0, 0, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {1, 1, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},                                  // 검사\검사
    {2, 2, "\xB8\xB6\xB9\xFD\xBB\xE7\\\xB8\xB6\xB9\xFD\xBB\xE7"},                  // 마법사\마법사
    {3, 3, "\xB1\xC3\xBC\xF6\\\xB1\xC3\xBC\xF6"},                                  // 궁수\궁수
    {4, 4, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {5, 5, "\xBB\xF3\xC0\xCE\\\xBB\xF3\xC0\xCE"},                                  // 상인\상인
    {6, 6, "\xB5\xB5\xB5\xCF\\\xB5\xB5\xB5\xCF"},                                  // 도둑\도둑
    {7, 7, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {8, 8, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {9, 9, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {10, 10, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                // 제철공\제철공
    {11, 11, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                // 헌터\헌터
    {12, 12, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                // 어세신\어세신
    {13, 13,
     "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7\\\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_"
     "\xB1\xE2\xBB\xE7"},  // 페코페코_기사\페코페코_기사
    {14, 14,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {15, 15, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                          // 몽크\몽크
    {16, 16, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                          // 세이지\세이지
    {17, 17, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                          // 로그\로그
    {18, 18, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {19, 19, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {20, 20, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {21, 21,
     "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9"
     "\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},            // 신페코크루세이더\신페코크루세이더
    {22, 22, "\xB0\xE1\xC8\xA5\\\xB0\xE1\xC8\xA5"},  // 결혼\결혼
    {23, 23, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {24, 24, "\xB0\xC7\xB3\xCA\\\xB0\xC7\xB3\xCA"},                                  // 건너\건너
    {25, 25, "\xB4\xD1\xC0\xDA\\\xB4\xD1\xC0\xDA"},                                  // 닌자\닌자
    {26, 30, "\xB0\xE1\xC8\xA5\\\xB0\xE1\xC8\xA5"},                                  // 결혼\결혼
    {51, 51, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {52, 52, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},                                  // 검사\검사
    {53, 53, "\xB8\xB6\xB9\xFD\xBB\xE7\\\xB8\xB6\xB9\xFD\xBB\xE7"},                  // 마법사\마법사
    {54, 54, "\xB1\xC3\xBC\xF6\\\xB1\xC3\xBC\xF6"},                                  // 궁수\궁수
    {55, 55, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {56, 56, "\xBB\xF3\xC0\xCE\\\xBB\xF3\xC0\xCE"},                                  // 상인\상인
    {57, 57, "\xB5\xB5\xB5\xCF\\\xB5\xB5\xB5\xCF"},                                  // 도둑\도둑
    {58, 58, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {59, 59, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {60, 60, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {61, 61, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {62, 62, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {63, 63, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {64, 64,
     "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7\\\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_"
     "\xB1\xE2\xBB\xE7"},  // 페코페코_기사\페코페코_기사
    {65, 65,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {66, 66, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                          // 몽크\몽크
    {67, 67, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                          // 세이지\세이지
    {68, 68, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                          // 로그\로그
    {69, 69, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {70, 70, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {71, 71, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {72, 72,
     "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9"
     "\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 신페코크루세이더\신페코크루세이더
    {73, 73, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {74, 74, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},                                  // 검사\검사
    {75, 75, "\xB8\xB6\xB9\xFD\xBB\xE7\\\xB8\xB6\xB9\xFD\xBB\xE7"},                  // 마법사\마법사
    {76, 76, "\xB1\xC3\xBC\xF6\\\xB1\xC3\xBC\xF6"},                                  // 궁수\궁수
    {77, 77, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {78, 78, "\xBB\xF3\xC0\xCE\\\xBB\xF3\xC0\xCE"},                                  // 상인\상인
    {79, 79, "\xB5\xB5\xB5\xCF\\\xB5\xB5\xB5\xCF"},                                  // 도둑\도둑
    {80, 80, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {81, 81, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {82, 82, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {83, 83, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {84, 84, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {85, 85, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {86, 86,
     "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7\\\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_"
     "\xB1\xE2\xBB\xE7"},  // 페코페코_기사\페코페코_기사
    {87, 87,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {88, 88, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                          // 몽크\몽크
    {89, 89, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                          // 세이지\세이지
    {90, 90, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                          // 로그\로그
    {91, 91, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {92, 92, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {93, 93, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {94, 94,
     "\xB1\xB8\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xB1\xB8\xC6\xE4\xC4\xDA\xC5\xA9"
     "\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 구페코크루세이더\구페코크루세이더
    {95, 95, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                    // 초보자\초보자
    {96, 98, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\\\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},    // 태권소년\태권소년
    {99, 99, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                    // 위저드\위저드
    {100, 100, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {101, 101, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {102, 102, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                  // 세이지\세이지
    {104, 104, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {105, 105, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {106, 106, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {107, 107, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {108, 108, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {109, 109, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {110, 110, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {111, 111, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {112, 112, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {113, 113, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {114, 114, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {115, 115, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {116, 116,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {117, 117, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                        // 세이지\세이지
    {118, 118, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                        // 바드\바드
    {119, 119, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                        // 무희\무희
    {120, 120, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                        // 몽크\몽크
    {121, 121, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {122, 122, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                  // 로그\로그
    {123, 123,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {124, 124, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                        // 세이지\세이지
    {125, 125, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                        // 바드\바드
    {126, 126, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                        // 무희\무희
    {127, 127, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                        // 몽크\몽크
    {128, 128, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {129, 129, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                  // 로그\로그
    {130, 131,
     "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7\\\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_"
     "\xB1\xE2\xBB\xE7"},  // 페코페코_기사\페코페코_기사
    {132, 133,
     "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9"
     "\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 신페코크루세이더\신페코크루세이더
    {134, 135,
     "\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB\\\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB"},  // 레인져늑대\레인져늑대
    {136, 137, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE\\\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},  // 마도기어\마도기어
    {138, 145,
     "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7\\\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_"
     "\xB1\xE2\xBB\xE7"},                                              // 페코페코_기사\페코페코_기사
    {146, 146, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                  // 기사\기사
    {147, 147, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},  // 위저드\위저드
    {148, 148, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                  // 헌터\헌터
    {149, 149, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {150, 150, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {151, 151, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {152, 152,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {153, 153, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                        // 세이지\세이지
    {154, 154, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                        // 바드\바드
    {155, 155, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                        // 무희\무희
    {156, 156, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                        // 몽크\몽크
    {157, 157, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {158, 158, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                  // 로그\로그
    {159, 159,
     "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7\\\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_"
     "\xB1\xE2\xBB\xE7"},  // 페코페코_기사\페코페코_기사
    {160, 160,
     "\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xBD\xC5\xC6\xE4\xC4\xDA\xC5\xA9"
     "\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 신페코크루세이더\신페코크루세이더
    {161, 161,
     "\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB\\\xB7\xB9\xC0\xCE\xC1\xAE\xB4\xC1\xB4\xEB"},  // 레인져늑대\레인져늑대
    {162, 162, "\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE\\\xB8\xB6\xB5\xB5\xB1\xE2\xBE\xEE"},  // 마도기어\마도기어
    {164, 164, "\xB4\xD1\xC0\xDA\\\xB4\xD1\xC0\xDA"},                                  // 닌자\닌자
    {165, 165, "\xB0\xC7\xB3\xCA\\\xB0\xC7\xB3\xCA"},                                  // 건너\건너
    {166, 166, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},                                  // 검사\검사
    {167, 167, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {168, 168, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {169, 169, "\xBB\xF3\xC0\xCE\\\xBB\xF3\xC0\xCE"},                                  // 상인\상인
    {170, 171, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {172, 172, "\xB1\xC3\xBC\xF6\\\xB1\xC3\xBC\xF6"},                                  // 궁수\궁수
    {173, 173, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\\\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},  // 태권소년\태권소년
    {174, 174, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {175, 175, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                  // 몽크\몽크
    {176, 176, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {177, 177, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                  // 몽크\몽크
    {178, 178, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {179, 179, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {180, 180, "\xB8\xB6\xB9\xFD\xBB\xE7\\\xB8\xB6\xB9\xFD\xBB\xE7"},                  // 마법사\마법사
    {181, 182, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                  // 세이지\세이지
    {183, 184, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {185, 185, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                  // 세이지\세이지
    {186, 186, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {187, 187, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {188, 188, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {189, 189, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                  // 몽크\몽크
    {190, 190, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {191, 191, "\xB5\xB5\xB5\xCF\\\xB5\xB5\xB5\xCF"},                                  // 도둑\도둑
    {192, 194, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                  // 로그\로그
    {195, 196, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {197, 197, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {198, 199, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {200, 200, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {201, 202, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {203, 203, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {204, 204, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {205, 205, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\\\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},  // 태권소년\태권소년
    {206, 207, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {208, 208, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {209, 209, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},                                  // 검사\검사
    {210, 210, "\xB8\xB6\xB9\xFD\xBB\xE7\\\xB8\xB6\xB9\xFD\xBB\xE7"},                  // 마법사\마법사
    {211, 211, "\xB1\xC3\xBC\xF6\\\xB1\xC3\xBC\xF6"},                                  // 궁수\궁수
    {212, 212, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {213, 213, "\xBB\xF3\xC0\xCE\\\xBB\xF3\xC0\xCE"},                                  // 상인\상인
    {214, 214, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {215, 215, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {216, 216, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                  // 몽크\몽크
    {217, 217, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                  // 세이지\세이지
    {218, 218, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                  // 로그\로그
    {219, 219, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {220, 220, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {221, 221, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {222, 222, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {223, 223, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {224, 224, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {225, 225, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},                  // 어세신\어세신
    {226, 226, "\xBC\xBC\xC0\xCC\xC1\xF6\\\xBC\xBC\xC0\xCC\xC1\xF6"},                  // 세이지\세이지
    {227, 227, "\xB9\xD9\xB5\xE5\\\xB9\xD9\xB5\xE5"},                                  // 바드\바드
    {228, 228, "\xB9\xAB\xC8\xF1\\\xB9\xAB\xC8\xF1"},                                  // 무희\무희
    {229, 229, "\xB8\xF9\xC5\xA9\\\xB8\xF9\xC5\xA9"},                                  // 몽크\몽크
    {230, 230, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7\\\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},  // 연금술사\연금술사
    {231, 231, "\xB5\xB5\xB5\xCF\\\xB5\xB5\xB5\xCF"},                                  // 도둑\도둑
    {232, 232, "\xB7\xCE\xB1\xD7\\\xB7\xCE\xB1\xD7"},                                  // 로그\로그
    {233, 233, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {234, 234, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},                                  // 검사\검사
    {235, 235, "\xB8\xB6\xB9\xFD\xBB\xE7\\\xB8\xB6\xB9\xFD\xBB\xE7"},                  // 마법사\마법사
    {236, 236, "\xB1\xC3\xBC\xF6\\\xB1\xC3\xBC\xF6"},                                  // 궁수\궁수
    {237, 237, "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA"},                  // 성직자\성직자
    {238, 238, "\xBB\xF3\xC0\xCE\\\xBB\xF3\xC0\xCE"},                                  // 상인\상인
    {239, 239, "\xB5\xB5\xB5\xCF\\\xB5\xB5\xB5\xCF"},                                  // 도둑\도둑
    {240, 243, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"},                  // 초보자\초보자
    {244, 244, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE\\\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},  // 프리스트\프리스트
    {245, 245, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {246, 247, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                  // 제철공\제철공
    {248, 248, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                  // 헌터\헌터
    {249, 250, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                  // 기사\기사
    {251, 251,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {252, 252, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                        // 기사\기사
    {253, 254,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {255, 255, "\xC1\xA6\xC3\xB6\xB0\xF8\\\xC1\xA6\xC3\xB6\xB0\xF8"},                        // 제철공\제철공
    {256, 256, "\xC7\xE5\xC5\xCD\\\xC7\xE5\xC5\xCD"},                                        // 헌터\헌터
    {257, 257, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                        // 기사\기사
    {258, 258,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {259, 259, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},                                        // 기사\기사
    {260, 260,
     "\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5\\\xC5\xA9\xB7\xE7\xBC\xBC\xC0\xCC\xB4\xF5"},  // 크루세이더\크루세이더
    {261, 261, "kagerou\\kagerou"},                                                          // kagerou\kagerou
    {262, 262, "oboro\\oboro"},                                                              // oboro\oboro
    {263, 263, "kagerou\\kagerou"},                                                          // kagerou\kagerou
    {264, 264, "oboro\\oboro"},                                                              // oboro\oboro
    {265, 265, "rebellion\\rebellion"},                                                      // rebellion\rebellion
    {268, 268, "summoner\\summoner"},                                                        // summoner\summoner
    {269, 269, "summoner\\cart_summoner"},                                                   // summoner\cart_summoner
    {270, 270, "summoner\\summoner"},                                                        // summoner\summoner
    {271, 271, "summoner\\cart_summoner"},                                                   // summoner\cart_summoner
    {272, 272, "\xB4\xD1\xC0\xDA\\\xB4\xD1\xC0\xDA"},                                        // 닌자\닌자
    {273, 273, "kagerou\\kagerou"},                                                          // kagerou\kagerou
    {274, 274, "oboro\\oboro"},                                                              // oboro\oboro
    {275, 276, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\\\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},  // 태권소년\태권소년
    {277, 277, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {278, 278, "\xB0\xC7\xB3\xCA\\\xB0\xC7\xB3\xCA"},                                  // 건너\건너
    {279, 279, "rebellion\\rebellion"},                                                // rebellion\rebellion
    {280, 280, "\xB4\xD1\xC0\xDA\\\xB4\xD1\xC0\xDA"},                                  // 닌자\닌자
    {281, 281, "kagerou\\kagerou"},                                                    // kagerou\kagerou
    {282, 282, "oboro\\oboro"},                                                        // oboro\oboro
    {283, 284, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\\\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},  // 태권소년\태권소년
    {285, 285, "\xC0\xA7\xC0\xFA\xB5\xE5\\\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 위저드\위저드
    {286, 286, "\xB0\xC7\xB3\xCA\\\xB0\xC7\xB3\xCA"},                                  // 건너\건너
    {287, 287, "rebellion\\rebellion"},                                                // rebellion\rebellion
    {288, 288, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2\\\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},  // 태권소년\태권소년
};
constexpr CSlotName kBodyPaletteNames[] = {
    {0, 0, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                      // 초보자
    {1, 1, "\xB0\xCB\xBB\xE7"},                                              // 검사
    {2, 2, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                      // 마법사
    {3, 3, "\xB1\xC3\xBC\xF6"},                                              // 궁수
    {4, 4, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                      // 성직자
    {5, 5, "\xBB\xF3\xC0\xCE"},                                              // 상인
    {6, 6, "\xB5\xB5\xB5\xCF"},                                              // 도둑
    {7, 7, "\xB1\xE2\xBB\xE7"},                                              // 기사
    {8, 8, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                              // 프리스트
    {9, 9, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                      // 위저드
    {10, 10, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                    // 제철공
    {11, 11, "\xC7\xE5\xC5\xCD"},                                            // 헌터
    {12, 12, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                    // 어세신
    {13, 13, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},           // 페코페코_기사
    {22, 22, "\xB0\xE1\xC8\xA5"},                                            // 결혼
    {23, 23, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                    // 슈퍼노비스
    {26, 30, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                            // 프리스트
    {51, 51, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                    // 초보자
    {52, 52, "\xB0\xCB\xBB\xE7"},                                            // 검사
    {53, 53, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                    // 마법사
    {54, 54, "\xB1\xC3\xBC\xF6"},                                            // 궁수
    {55, 55, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                    // 성직자
    {56, 56, "\xBB\xF3\xC0\xCE"},                                            // 상인
    {57, 57, "\xB5\xB5\xB5\xCF"},                                            // 도둑
    {73, 73, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                    // 초보자
    {74, 74, "\xB0\xCB\xBB\xE7"},                                            // 검사
    {75, 75, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                    // 마법사
    {76, 76, "\xB1\xC3\xBC\xF6"},                                            // 궁수
    {77, 77, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                    // 성직자
    {78, 78, "\xBB\xF3\xC0\xCE"},                                            // 상인
    {79, 79, "\xB5\xB5\xB5\xCF"},                                            // 도둑
    {80, 80, "\xB1\xE2\xBB\xE7"},                                            // 기사
    {81, 81, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                            // 프리스트
    {82, 82, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                    // 위저드
    {83, 83, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                    // 제철공
    {84, 84, "\xC7\xE5\xC5\xCD"},                                            // 헌터
    {85, 85, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                    // 어세신
    {86, 86, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},           // 페코페코_기사
    {95, 95, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                    // 슈퍼노비스
    {96, 96, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                            // 태권소년
    {100, 100, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                  // 성직자
    {101, 101, "\xB1\xE2\xBB\xE7"},                                          // 기사
    {102, 102, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                  // 위저드
    {104, 104, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                          // 룬나이트
    {105, 105, "\xBF\xF6\xB7\xCF"},                                          // 워록
    {106, 106, "\xB7\xB9\xC0\xCE\xC0\xFA"},                                  // 레인저
    {107, 107, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3"},                          // 아크비숍
    {108, 108, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                  // 미케닉
    {109, 109, "\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},          // 길로틴크로스
    {110, 110, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                          // 룬나이트
    {111, 111, "\xBF\xF6\xB7\xCF"},                                          // 워록
    {112, 112, "\xB7\xB9\xC0\xCE\xC0\xFA"},                                  // 레인저
    {113, 113, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3"},                          // 아크비숍
    {114, 114, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                  // 미케닉
    {115, 115, "\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},          // 길로틴크로스
    {116, 116, "\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                          // 로얄가드
    {117, 117, "\xBC\xD2\xBC\xAD\xB7\xAF"},                                  // 소서러
    {118, 118, "\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                          // 민스트럴
    {119, 119, "\xBF\xF8\xB4\xF5\xB7\xAF"},                                  // 원더러
    {120, 120, "\xBD\xB4\xB6\xF3"},                                          // 슈라
    {121, 121, "\xC1\xA6\xB3\xD7\xB8\xAF"},                                  // 제네릭
    {122, 122, "\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},          // 쉐도우체이서
    {123, 123, "\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                          // 로얄가드
    {124, 124, "\xBC\xD2\xBC\xAD\xB7\xAF"},                                  // 소서러
    {125, 125, "\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                          // 민스트럴
    {126, 126, "\xBF\xF8\xB4\xF5\xB7\xAF"},                                  // 원더러
    {127, 127, "\xBD\xB4\xB6\xF3"},                                          // 슈라
    {128, 128, "\xC1\xA6\xB3\xD7\xB8\xAF"},                                  // 제네릭
    {129, 129, "\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},          // 쉐도우체이서
    {130, 131, "\xB7\xE9\xB5\xE5\xB7\xA1\xB0\xEF"},                          // 룬드래곤
    {132, 133, "\xB1\xD7\xB8\xAE\xC6\xF9\xB7\xCE\xBE\xE2"},                  // 그리폰로얄
    {134, 135, "\xBF\xEF\xC7\xC1\xB7\xB9\xC0\xCE\xC0\xFA"},                  // 울프레인저
    {136, 137, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                  // 미케닉
    {138, 145, "\xB7\xE9\xB5\xE5\xB7\xA1\xB0\xEF"},                          // 룬드래곤
    {146, 146, "\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                          // 룬나이트
    {147, 147, "\xBF\xF6\xB7\xCF"},                                          // 워록
    {148, 148, "\xB7\xB9\xC0\xCE\xC0\xFA"},                                  // 레인저
    {149, 149, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3"},                          // 아크비숍
    {150, 150, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                  // 미케닉
    {151, 151, "\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},          // 길로틴크로스
    {152, 152, "\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                          // 로얄가드
    {153, 153, "\xBC\xD2\xBC\xAD\xB7\xAF"},                                  // 소서러
    {154, 154, "\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                          // 민스트럴
    {155, 155, "\xBF\xF8\xB4\xF5\xB7\xAF"},                                  // 원더러
    {156, 156, "\xBD\xB4\xB6\xF3"},                                          // 슈라
    {157, 157, "\xC1\xA6\xB3\xD7\xB8\xAF"},                                  // 제네릭
    {158, 158, "\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},          // 쉐도우체이서
    {159, 159, "\xB7\xE9\xB5\xE5\xB7\xA1\xB0\xEF"},                          // 룬드래곤
    {160, 160, "\xB1\xD7\xB8\xAE\xC6\xF9\xB7\xCE\xBE\xE2"},                  // 그리폰로얄
    {161, 161, "\xBF\xEF\xC7\xC1\xB7\xB9\xC0\xCE\xC0\xFA"},                  // 울프레인저
    {162, 162, "\xB9\xCC\xC4\xC9\xB4\xD0"},                                  // 미케닉
    {164, 164, "\xB4\xD1\xC0\xDA"},                                          // 닌자
    {165, 165, "\xB0\xC7\xB3\xCA"},                                          // 건너
    {166, 166, "\xB0\xCB\xBB\xE7"},                                          // 검사
    {167, 167, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                          // 태권소년
    {168, 168, "\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBA\xB9\xCC\xBD\xBA"},          // 화이트스미스
    {169, 169, "\xBB\xF3\xC0\xCE"},                                          // 상인
    {170, 170, "\xC1\xA6\xB3\xD7\xB8\xAF\xB8\xE4\xB5\xC5\xC1\xF6"},          // 제네릭멧돼지
    {171, 171, "\xC5\xA9\xB8\xAE\xBF\xA1\xC0\xCC\xC5\xCD"},                  // 크리에이터
    {172, 172, "\xB1\xC3\xBC\xF6"},                                          // 궁수
    {173, 173, "\xB1\xC7\xBC\xBA"},                                          // 권성
    {174, 174, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                  // 초보자
    {175, 175, "\xB8\xF9\xC5\xA9"},                                          // 몽크
    {176, 176, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                  // 성직자
    {177, 177, "\xBD\xB4\xB6\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},                  // 슈라알파카
    {178, 178, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                  // 슈퍼노비스
    {179, 179, "\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3\xBE\xCB\xC6\xC4\xC4\xAB"},  // 아크비숍알파카
    {180, 180, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                  // 마법사
    {181, 181, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                  // 세이지
    {182, 182, "\xBF\xA9\xBF\xEC\xBC\xD2\xBC\xAD\xB7\xAF"},                  // 여우소서러
    {183, 183, "\xBF\xA9\xBF\xEC\xBF\xF6\xB7\xCF"},                          // 여우워록
    {184, 184, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                  // 위저드
    {185, 185, "\xC7\xC1\xB7\xCE\xC6\xE4\xBC\xAD"},                          // 프로페서
    {186, 186, "\xC7\xCF\xC0\xCC\xC0\xA7\xC0\xFA\xB5\xE5"},                  // 하이위저드
    {187, 187, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                          // 연금술사
    {188, 188, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                  // 제철공
    {189, 189, "\xC3\xA8\xC7\xC7\xBF\xC2"},                                  // 챔피온
    {190, 190,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xB1\xE6\xB7\xCE\xC6\xBE\xC5\xA9\xB7\xCE\xBD\xBA"},  // 켈베로스길로틴크로스
    {191, 191, "\xB5\xB5\xB5\xCF"},                                                        // 도둑
    {192, 192, "\xB7\xCE\xB1\xD7"},                                                        // 로그
    {193, 193,
     "\xC4\xCC\xBA\xA3\xB7\xCE\xBD\xBA\xBD\xA6\xB5\xB5\xBF\xEC\xC3\xBC\xC0\xCC\xBC\xAD"},  // 켈베로스쉐도우체이서
    {194, 194, "\xBD\xBA\xC5\xE4\xC4\xBF"},                                                // 스토커
    {195, 195, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                                // 어세신
    {196, 196, "\xBE\xEE\xBC\xBC\xBD\xC5\xC5\xA9\xB7\xCE\xBD\xBA"},                        // 어세신크로스
    {197, 197, "\xB4\xED\xBC\xAD"},                                                        // 댄서
    {198, 198, "\xC5\xB8\xC1\xB6\xB9\xCE\xBD\xBA\xC6\xAE\xB7\xB2"},                        // 타조민스트럴
    {199, 199, "\xB9\xD9\xB5\xE5"},                                                        // 바드
    {200, 200, "\xBD\xBA\xB3\xAA\xC0\xCC\xC6\xDB"},                                        // 스나이퍼
    {201, 201, "\xC5\xB8\xC1\xB6\xBF\xF8\xB4\xF5\xB7\xAF"},                                // 타조원더러
    {202, 202, "\xC1\xFD\xBD\xC3"},                                                        // 집시
    {203, 203, "\xC5\xA9\xB6\xF3\xBF\xEE"},                                                // 크라운
    {204, 204, "\xC7\xE5\xC5\xCD"},                                                        // 헌터
    {205, 205, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
    {206, 206, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                        // 프리스트
    {207, 207, "\xC7\xCF\xC0\xCC\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                        // 하이프리스트
    {208, 208, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                // 초보자
    {209, 209, "\xB0\xCB\xBB\xE7"},                                                        // 검사
    {210, 210, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                                // 마법사
    {211, 211, "\xB1\xC3\xBC\xF6"},                                                        // 궁수
    {212, 212, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                                // 성직자
    {213, 213, "\xBB\xF3\xC0\xCE"},                                                        // 상인
    {214, 214, "\xC7\xE5\xC5\xCD"},                                                        // 헌터
    {215, 215, "\xBE\xEE\xBC\xBC\xBD\xC5"},                                                // 어세신
    {216, 216, "\xB8\xF9\xC5\xA9"},                                                        // 몽크
    {217, 217, "\xBC\xBC\xC0\xCC\xC1\xF6"},                                                // 세이지
    {218, 218, "\xB7\xCE\xB1\xD7"},                                                        // 로그
    {219, 219, "\xBF\xAC\xB1\xDD\xBC\xFA\xBB\xE7"},                                        // 연금술사
    {220, 220, "\xB9\xD9\xB5\xE5"},                                                        // 바드
    {221, 221, "\xB4\xED\xBC\xAD"},                                                        // 댄서
    {222, 222, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                                // 슈퍼노비스
    {231, 231, "\xB5\xB5\xB5\xCF"},                                                        // 도둑
    {233, 233, "\xC3\xCA\xBA\xB8\xC0\xDA"},                                                // 초보자
    {234, 234, "\xB0\xCB\xBB\xE7"},                                                        // 검사
    {235, 235, "\xB8\xB6\xB9\xFD\xBB\xE7"},                                                // 마법사
    {236, 236, "\xB1\xC3\xBC\xF6"},                                                        // 궁수
    {237, 237, "\xBC\xBA\xC1\xF7\xC0\xDA"},                                                // 성직자
    {238, 238, "\xBB\xF3\xC0\xCE"},                                                        // 상인
    {239, 239, "\xB5\xB5\xB5\xCF"},                                                        // 도둑
    {240, 243, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},                                // 슈퍼노비스
    {244, 244, "\xC7\xC1\xB8\xAE\xBD\xBA\xC6\xAE"},                                        // 프리스트
    {245, 245, "\xC0\xA7\xC0\xFA\xB5\xE5"},                                                // 위저드
    {246, 246, "\xC1\xA6\xC3\xB6\xB0\xF8"},                                                // 제철공
    {247, 247, "\xB9\xCC\xC4\xC9\xB4\xD0\xB8\xE4\xB5\xC5\xC1\xF6"},                        // 미케닉멧돼지
    {248, 248, "\xC5\xB8\xC1\xB6\xB7\xB9\xC0\xCE\xC1\xAE"},                                // 타조레인져
    {249, 250, "\xB1\xE2\xBB\xE7"},                                                        // 기사
    {251, 251, "\xBB\xE7\xC0\xDA\xB7\xCE\xBE\xE2\xB0\xA1\xB5\xE5"},                        // 사자로얄가드
    {252, 252, "\xBB\xE7\xC0\xDA\xB7\xE9\xB3\xAA\xC0\xCC\xC6\xAE"},                        // 사자룬나이트
    {253, 253, "\xC5\xA9\xB7\xE7"},                                                        // 크루
    {254, 254, "\xC6\xC8\xB6\xF3\xB5\xF2"},                                                // 팔라딘
    {257, 257, "\xB1\xE2\xBB\xE7"},                                                        // 기사
    {260, 260, "\xC5\xA9\xB7\xE7"},                                                        // 크루
    {261, 261, "KAGEROU"},                                                                 // KAGEROU
    {262, 262, "OBORO"},                                                                   // OBORO
    {263, 263, "KAGEROU"},                                                                 // KAGEROU
    {264, 264, "OBORO"},                                                                   // OBORO
    {265, 266, "\xB8\xAE\xBA\xA7\xB8\xAE\xBF\xC2"},                                        // 리벨리온
    {268, 268, "summoner"},                                                                // summoner
    {269, 269, "cart_summoner"},                                                           // cart_summoner
    {270, 270, "summoner"},                                                                // summoner
    {271, 271, "cart_summoner"},                                                           // cart_summoner
    {272, 272, "\xB4\xD1\xC0\xDA"},                                                        // 닌자
    {273, 273, "KAGEROU"},                                                                 // KAGEROU
    {274, 274, "OBORO"},                                                                   // OBORO
    {275, 275, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
    {276, 276, "\xB1\xC7\xBC\xBA"},                                                        // 권성
    {277, 277, "\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF"},                                        // 소울링커
    {278, 278, "\xB0\xC7\xB3\xCA"},                                                        // 건너
    {279, 279, "\xB8\xAE\xBA\xA7\xB8\xAE\xBF\xC2"},                                        // 리벨리온
    {280, 280, "\xB4\xD1\xC0\xDA"},                                                        // 닌자
    {281, 281, "KAGEROU"},                                                                 // KAGEROU
    {282, 282, "OBORO"},                                                                   // OBORO
    {283, 283, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
    {284, 284, "\xB1\xC7\xBC\xBA"},                                                        // 권성
    {285, 285, "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2"},                                        // 태권소년
    {286, 286, "\xB0\xC7\xB3\xCA"},                                                        // 건너
    {287, 287, "\xB8\xAE\xBA\xA7\xB8\xAE\xBF\xC2"},                                        // 리벨리온
    {288, 288, "\xB1\xC7\xBC\xBA"},                                                        // 권성
};

}  // namespace

std::span<const CSlotName> BodySpriteNameEntries() { return kBodySpriteNames; }
std::span<const CSlotName> JobSpriteNameEntries() { return kJobSpriteNames; }
std::span<const CSlotName> WeaponFolderNameEntries() { return kWeaponFolderNames; }
std::span<const CSlotName> BodyPaletteNameEntries() { return kBodyPaletteNames; }
