/*
 * Platform-independent parts of the About window: the centring arithmetic, the tagged home-page
 * address the button opens, and the texts each platform's constructor fills in through setTexts
 * before drawing.
 */
#include "about/about_window.h"

#include "product_strings.h"
#include "product_version.h"

WindowPosition centredWindowPosition(int screenWidth, int screenHeight, int windowWidth,
                                     int windowHeight) {
    // Halved in double and converted, so the result truncates toward zero.
    return {static_cast<int>((screenWidth - windowWidth) * 0.5),
            static_cast<int>((screenHeight - windowHeight) * 0.5)};
}

std::string taggedPageUrl(const std::string& page) {
    // A page that already has a query, such as "page?a=1", gains "&utm_source=About"; a plain
    // "page" gains "?utm_source=About".
    char separator = page.find('?') == std::string::npos ? '?' : '&';
    return page + separator + "utm_source=About";
}

std::string aboutPageUrl() {
    return taggedPageUrl(PYRELUME_HOMEPAGE);
}

void AboutWindow::setTexts() {
    caption = kAboutCaption;
    className = kAboutClassName;
    buttonText = kAboutButtonText;
    noticeText = kAboutNotice;
    titleText = kAboutTitle;
}
